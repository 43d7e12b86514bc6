/*
 * Mixes two source rows into one destination row of 3-byte pixels, using vector kernels that read
 * the shared ColumnTable. PrepareVectorColumns runs first for a row width: where AVX-512 VBMI is
 * present it appends 128-byte window tables for the leading 16-column groups, and it returns how
 * many leading columns the kernels fill. MixRowsVector then gives the windowed groups to the
 * 512-bit kernel and the columns after them to the 256-bit one. Both kernels split and apply the
 * weights the same way.
 */
#include "raster/resample_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "raster/vector_pixels.h"

namespace ol {
namespace {

constexpr int kLanes = 8;

bool HasAvx512Vbmi() {
  // Both features are needed, for byte-masked loads and stores and for byte permutes across two
  // registers; the static keeps the answer after the first call.
  static const bool has = __builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi");
  return has;
}

constexpr int kGroup = 16;
constexpr int kWindowBytes = 128;

// The blue, green and red bytes of sixteen 32-bit lanes, packed.
constexpr std::array<std::uint8_t, 64> kPackOrder = [] {
  std::array<std::uint8_t, 64> order{};
  // Entry j picks byte j % 3 of lane j / 3 (j = 5 gives 6), dropping each lane's fourth byte;
  // entries 48..63 stay zero, so the top 16 packed bytes repeat byte 0.
  for (int j = 0; j < 48; ++j) order[j] = std::uint8_t(j / 3 * 4 + j % 3);
  return order;
}();

// The source rows are read ahead: the processor's own prefetch misses
// these reads often enough to double the time of a large picture.
inline void Prefetch(const std::uint8_t* at, int lines) {
  for (int i = 0; i < lines; ++i)
    _mm_prefetch(reinterpret_cast<const char*>(at + 1024 + 64 * i), _MM_HINT_T0);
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
  // Arguments run from the high byte down, so each 32-bit lane takes its own byte `channel` into
  // its low byte, and -1 zeroes the other three. The pattern repeats because the shuffle stays
  // within each 128-bit half.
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
  // No rounding term is added, so the shift truncates.
  __m256i sum = _mm256_add_epi32(_mm256_mullo_epi32(a, w00), _mm256_mullo_epi32(b, w01));
  sum = _mm256_add_epi32(sum, _mm256_add_epi32(_mm256_mullo_epi32(c, w10), _mm256_mullo_epi32(d, w11)));
  return _mm256_srl_epi32(sum, shift);
}

__attribute__((target("avx2"))) void MixRowsAvx2(const std::uint8_t* upper, const std::uint8_t* lower,
                                                 std::uint32_t wy0, std::uint32_t wy1,
                                                 const ColumnTable& cols, int from, int columns, RowMix mix,
                                                 std::uint8_t* out) {
  const __m256i vy0 = _mm256_set1_epi32(int(wy0)), vy1 = _mm256_set1_epi32(int(wy1));
  const __m256i round = _mm256_set1_epi32(int(mix.round));
  const __m128i shift = _mm_cvtsi32_si128(mix.shift);
  for (int x = from; x < columns; x += kLanes) {
    const __m256i fx = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(cols.fraction.data() + x));
    // w01 rounds the far share of the upper row weight and w00 takes the rest, so each row's
    // weights sum exactly to wy0 or wy1. With shift 15, wy0 24576, fx 8192 and round 16384: w01 =
    // (201326592 + 16384) >> 15 = 6144 and w00 = 18432.
    const __m256i w01 = _mm256_srl_epi32(_mm256_add_epi32(_mm256_mullo_epi32(fx, vy0), round), shift);
    const __m256i w11 = _mm256_srl_epi32(_mm256_add_epi32(_mm256_mullo_epi32(fx, vy1), round), shift);
    const __m256i w00 = _mm256_sub_epi32(vy0, w01), w10 = _mm256_sub_epi32(vy1, w11);
    const std::int32_t* nearAt = cols.nearOffset.data() + x;
    const std::int32_t* farAt = cols.farOffset.data() + x;
    Prefetch(upper + nearAt[0], 1);
    Prefetch(lower + nearAt[0], 1);
    const __m256i a = Gather(upper, nearAt), b = Gather(upper, farAt);
    const __m256i c = Gather(lower, nearAt), d = Gather(lower, farAt);
    __m256i px = Mix(Channel(a, 0), Channel(b, 0), Channel(c, 0), Channel(d, 0), w00, w01, w10, w11, shift);
    const __m256i g = Mix(Channel(a, 1), Channel(b, 1), Channel(c, 1), Channel(d, 1), w00, w01, w10, w11, shift);
    const __m256i r = Mix(Channel(a, 2), Channel(b, 2), Channel(c, 2), Channel(d, 2), w00, w01, w10, w11, shift);
    // Blue stays in the low byte, while green and red move up to bytes 1 and 2.
    px = _mm256_or_si256(px, _mm256_or_si256(_mm256_slli_epi32(g, 8), _mm256_slli_epi32(r, 16)));
    StorePixels(px, out + 3 * x);
  }
}

// The window tables of the leading groups whose taps all lie within 128
// bytes of the group's first near pixel (every group up to a shrink to
// about 2/5); returns how many columns they cover.
int BuildWindows(ColumnTable& cols, int width) {
  // Appends to the window vectors, so they are expected empty on entry.
  ColumnTable::Windows& w = cols.windows;
  const int groups = width / kGroup;
  for (int g = 0; g < groups; ++g) {
    const int first = g * kGroup, start = cols.nearOffset[first];
    // The last column's far pixel ends 2 bytes past its offset, and that byte must lie in the
    // window: 120 fits, 126 does not. Groups run consecutively from 0, so the first misfit ends
    // the table.
    if (cols.farOffset[first + kGroup - 1] - start + 2 >= kWindowBytes) break;
    const int inside = cols.sourceRowBytes - start;
    w.start.push_back(start);
    // Bit i of the first mask marks window byte i as inside the row, and the second mask covers
    // bytes 64..127. For inside = 70 they are all ones and 0x3F. The comparisons keep each shift
    // below 64.
    w.inside.push_back(inside >= 64 ? ~0ull : (1ull << inside) - 1);
    w.inside.push_back(inside >= 128 ? ~0ull : inside <= 64 ? 0 : (1ull << (inside - 64)) - 1);
    for (int j = 0; j < kGroup; ++j)
      for (int b = 0; b < 4; ++b) {
        // The offset fills all four bytes of the column's lane; Pick keeps only the lowest.
        w.nearByte.push_back(std::uint8_t(cols.nearOffset[first + j] - start));
        w.farByte.push_back(std::uint8_t(cols.farOffset[first + j] - start));
      }
  }
  w.columns = static_cast<int>(w.start.size()) * kGroup;
  return w.columns;
}

// One channel of each column's pixel, zero-extended into its 32-bit lane.
__attribute__((target("avx512bw,avx512vbmi"))) inline __m512i Pick(__m512i lo, __m512i hi, __m512i at) {
  // Each index byte selects from the 128 bytes of lo then hi; the mask keeps byte 0 of every
  // 32-bit lane and zeroes the rest.
  return _mm512_maskz_permutex2var_epi8(0x1111111111111111ull, lo, at, hi);
}

__attribute__((target("avx512bw,avx512vbmi"))) inline __m512i Mix16(__m512i a, __m512i b, __m512i c,
                                                                    __m512i d, __m512i w00, __m512i w01,
                                                                    __m512i w10, __m512i w11, __m128i shift) {
  __m512i sum = _mm512_add_epi32(_mm512_mullo_epi32(a, w00), _mm512_mullo_epi32(b, w01));
  sum = _mm512_add_epi32(sum, _mm512_add_epi32(_mm512_mullo_epi32(c, w10), _mm512_mullo_epi32(d, w11)));
  return _mm512_maskz_srl_epi32(0xFFFF, sum, shift);
}

// Sixteen columns at a time: each group's window of both source rows is
// loaded once (bytes past the row masked off) and the taps picked from it.
__attribute__((target("avx512bw,avx512vbmi"))) void MixRowsAvx512(const std::uint8_t* upper,
                                                                  const std::uint8_t* lower,
                                                                  std::uint32_t wy0, std::uint32_t wy1,
                                                                  const ColumnTable& cols, int columns,
                                                                  RowMix mix, std::uint8_t* out) {
  const ColumnTable::Windows& win = cols.windows;
  const __m512i vy0 = _mm512_set1_epi32(int(wy0)), vy1 = _mm512_set1_epi32(int(wy1));
  const __m512i round = _mm512_set1_epi32(int(mix.round));
  const __m128i shift = _mm_cvtsi32_si128(mix.shift);
  // Adding one to every index byte steps from a pixel's blue to its green and then its red; the +2
  // bound in BuildWindows keeps the last step inside the window.
  const __m512i one = _mm512_set1_epi8(1);
  const __m512i pack = _mm512_loadu_si512(kPackOrder.data());
  for (int g = 0; g * kGroup < columns; ++g) {
    const int x = g * kGroup, start = win.start[g];
    // Masked-off bytes load as zero and do not fault, so a window may run past the row's end.
    const __mmask64 in0 = win.inside[2 * g], in1 = win.inside[2 * g + 1];
    const __m512i u0 = _mm512_maskz_loadu_epi8(in0, upper + start),
                  u1 = _mm512_maskz_loadu_epi8(in1, upper + start + 64);
    const __m512i l0 = _mm512_maskz_loadu_epi8(in0, lower + start),
                  l1 = _mm512_maskz_loadu_epi8(in1, lower + start + 64);
    Prefetch(upper + start, 2);
    Prefetch(lower + start, 2);
    const __m512i nearAt = _mm512_loadu_si512(win.nearByte.data() + 64 * g);
    const __m512i farAt = _mm512_loadu_si512(win.farByte.data() + 64 * g);
    const __m512i fx = _mm512_loadu_si512(cols.fraction.data() + x);
    const __m512i w01 =
        _mm512_maskz_srl_epi32(0xFFFF, _mm512_add_epi32(_mm512_mullo_epi32(fx, vy0), round), shift);
    const __m512i w11 =
        _mm512_maskz_srl_epi32(0xFFFF, _mm512_add_epi32(_mm512_mullo_epi32(fx, vy1), round), shift);
    const __m512i w00 = _mm512_sub_epi32(vy0, w01), w10 = _mm512_sub_epi32(vy1, w11);
    __m512i px = _mm512_setzero_si512();
    __m512i n = nearAt, f = farAt;
    for (int channel = 0; channel < 3; ++channel) {
      const __m512i v = Mix16(Pick(u0, u1, n), Pick(u0, u1, f), Pick(l0, l1, n), Pick(l0, l1, f), w00, w01,
                              w10, w11, shift);
      px = _mm512_or_si512(px, _mm512_maskz_sll_epi32(0xFFFF, v, _mm_cvtsi32_si128(8 * channel)));
      n = _mm512_add_epi8(n, one);
      f = _mm512_add_epi8(f, one);
    }
    // The last group stores only its 48 pixel bytes, so nothing past its own pixels is written.
    const __m512i packed = _mm512_maskz_permutexvar_epi8(~0ull, pack, px);
    // A whole-vector store spills 16 bytes into the next group, which rewrites them.
    if (x + kGroup < columns)
      _mm512_storeu_si512(out + 3 * x, packed);
    else
      _mm512_mask_storeu_epi8(out + 3 * x, (1ull << 48) - 1, packed);
  }
}

int Avx2Columns(const ColumnTable& cols, int width) {
  if (!HasAvx2()) return 0;
  // The last group's scratch bytes must stay inside the row.
  const int columns = std::min(cols.wideReadable, width - 2);
  // With wideReadable 19 and width 20 the count is min(19, 18) = 18, rounded down to 16; a result
  // of zero or less gives no columns.
  return columns <= 0 ? 0 : columns / kLanes * kLanes;
}

}  // namespace

int PrepareVectorColumns(ColumnTable& cols, int width) {
  if (!vectorResampleRows) return 0;
  // Without windows, windows.columns keeps its default 0, and MixRowsVector uses only the 256-bit
  // kernel.
  const int windowed = wideResampleRows && HasAvx512Vbmi() ? BuildWindows(cols, width) : 0;
  // The 512-bit kernel masks its loads, so it need not stop at wideReadable, and either count may
  // be the larger.
  return std::max(windowed, Avx2Columns(cols, width));
}

// The 512-bit kernel takes the windowed groups, the 256-bit one what follows.
void MixRowsVector(const std::uint8_t* upper, const std::uint8_t* lower, std::uint32_t wy0, std::uint32_t wy1,
                   const ColumnTable& cols, int columns, RowMix mix, std::uint8_t* out) {
  const int windowed = std::min(columns, cols.windows.columns);
  if (windowed > 0) MixRowsAvx512(upper, lower, wy0, wy1, cols, windowed, mix, out);
  // The windowed groups lead the row, so the 256-bit kernel starts where they end, at a multiple
  // of 16 and so of its 8 lanes.
  if (columns > windowed) MixRowsAvx2(upper, lower, wy0, wy1, cols, windowed, columns, mix, out);
}

}  // namespace ol
