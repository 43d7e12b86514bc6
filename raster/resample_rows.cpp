#include "raster/resample_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <cstring>

namespace ol {
namespace {

constexpr int kLanes = 8;

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

inline int Load4(const std::uint8_t* p) {
  int v;
  std::memcpy(&v, p, 4);
  return v;
}

// Four bytes at each of eight offsets (plain loads: the gather instruction
// measured twice as slow here).
__attribute__((target("avx2"))) inline __m256i Gather(const std::uint8_t* row, const std::int32_t* at) {
  return _mm256_setr_epi32(Load4(row + at[0]), Load4(row + at[1]), Load4(row + at[2]), Load4(row + at[3]),
                           Load4(row + at[4]), Load4(row + at[5]), Load4(row + at[6]), Load4(row + at[7]));
}

__attribute__((target("avx2"))) inline __m256i Channel(__m256i pixels, int channel) {
  const __m256i pick = _mm256_set_epi8(-1, -1, -1, char(12 + channel), -1, -1, -1, char(8 + channel), -1, -1, -1,
                                       char(4 + channel), -1, -1, -1, char(channel), -1, -1, -1,
                                       char(12 + channel), -1, -1, -1, char(8 + channel), -1, -1, -1,
                                       char(4 + channel), -1, -1, -1, char(channel));
  return _mm256_shuffle_epi8(pixels, pick);
}

// Sum of the four taps of one channel, weighted, shifted down to a byte in
// each 32-bit lane.
__attribute__((target("avx2"))) inline __m256i Mix(__m256i a, __m256i b, __m256i c, __m256i d, __m256i w00,
                                                   __m256i w01, __m256i w10, __m256i w11, __m128i shift) {
  __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(a, w00), _mm256_mullo_epi32(b, w01));
  sum = _mm256_add_epi32(sum, _mm256_add_epi32(_mm256_mullo_epi32(c, w10), _mm256_mullo_epi32(d, w11)));
  return _mm256_srl_epi32(sum, shift);
}

// Eight BGR pixels held one per 32-bit lane, written as 24 bytes plus four
// scratch bytes that the next pixels (or the caller's tail) overwrite.
__attribute__((target("avx2"))) inline void StorePixels(__m256i px, std::uint8_t* out) {
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5, 6,
                                        8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256i packed = _mm256_shuffle_epi8(px, pack);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(packed, 1));
}

__attribute__((target("avx2"))) void MixRowsAvx2(const std::uint8_t* upper, const std::uint8_t* lower,
                                                 std::uint32_t wy0, std::uint32_t wy1, const ColumnTable& cols,
                                                 int columns, RowMix mix, std::uint8_t* out) {
  const __m256i vy0 = _mm256_set1_epi32(int(wy0)), vy1 = _mm256_set1_epi32(int(wy1));
  const __m256i round = _mm256_set1_epi32(int(mix.round));
  const __m128i shift = _mm_cvtsi32_si128(mix.shift);
  for (int x = 0; x < columns; x += kLanes) {
    const __m256i fx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols.fraction.data() + x));
    const __m256i w01 = _mm256_srl_epi32(_mm256_add_epi32(_mm256_mullo_epi32(fx, vy0), round), shift);
    const __m256i w11 = _mm256_srl_epi32(_mm256_add_epi32(_mm256_mullo_epi32(fx, vy1), round), shift);
    const __m256i w00 = _mm256_sub_epi32(vy0, w01), w10 = _mm256_sub_epi32(vy1, w11);
    const std::int32_t* nearAt = cols.nearOffset.data() + x;
    const std::int32_t* farAt = cols.farOffset.data() + x;
    const __m256i a = Gather(upper, nearAt), b = Gather(upper, farAt);
    const __m256i c = Gather(lower, nearAt), d = Gather(lower, farAt);
    __m256i px = Mix(Channel(a, 0), Channel(b, 0), Channel(c, 0), Channel(d, 0), w00, w01, w10, w11, shift);
    const __m256i g = Mix(Channel(a, 1), Channel(b, 1), Channel(c, 1), Channel(d, 1), w00, w01, w10, w11, shift);
    const __m256i r = Mix(Channel(a, 2), Channel(b, 2), Channel(c, 2), Channel(d, 2), w00, w01, w10, w11, shift);
    px = _mm256_or_si256(px, _mm256_or_si256(_mm256_slli_epi32(g, 8), _mm256_slli_epi32(r, 16)));
    StorePixels(px, out + 3 * x);
  }
}

}  // namespace

int VectorColumns(const ColumnTable& cols, int width) {
  if (!vectorResampleRows || !HasAvx2()) return 0;
  // The last group's scratch bytes must stay inside the row.
  const int columns = std::min(cols.wideReadable, width - 2);
  return columns <= 0 ? 0 : columns / kLanes * kLanes;
}

void MixRowsVector(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t wy0, std::uint32_t wy1,
                   const ColumnTable& cols, int columns, RowMix mix, std::uint8_t* out) {
  if (columns > 0) MixRowsAvx2(upper, lower, wy0, wy1, cols, columns, mix, out);
}

}  // namespace ol
