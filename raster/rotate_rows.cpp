#include "raster/rotate_rows.h"

#include <immintrin.h>

#include <limits>

#include "raster/vector_pixels.h"

namespace ol {
namespace {

void CopyPlain(const Bgr* in, const std::int32_t* index, int from, int n, Bgr* out) {
  for (int i = from; i < n; ++i) out[i] = index[i] >= 0 ? in[index[i]] : kWhite;
}

// Each lane reads four bytes at its pixel, so the source's last pixel (whose
// fourth byte lies past the raster) is put in by a blend instead.
__attribute__((target("avx2"))) int CopyAvx2(const Bgr* in, std::int64_t pixels, const std::int32_t* index,
                                             int n, Bgr* out) {
  const Bgr lastPixel = in[pixels - 1];
  const __m256i last = _mm256_set1_epi32(int(pixels - 1));
  const __m256i lastValue = _mm256_set1_epi32(int(lastPixel.b | lastPixel.g << 8 | lastPixel.r << 16));
  const __m256i white = _mm256_set1_epi32(-1);
  const auto* bytes = reinterpret_cast<const int*>(in);
  int i = 0;
  // Each store's scratch bytes reach into the next two pixels, which the
  // next group or the tail rewrites.
  for (; i + 10 <= n; i += 8) {
    const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(index + i));
    const __m256i isLast = _mm256_cmpeq_epi32(at, last);
    const __m256i skip = _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), at), isLast);
    const __m256i offset = _mm256_add_epi32(at, _mm256_add_epi32(at, at));
    __m256i px = _mm256_mask_i32gather_epi32(white, bytes, offset, _mm256_xor_si256(skip, white), 1);
    StorePixels(_mm256_blendv_epi8(px, lastValue, isLast), reinterpret_cast<std::uint8_t*>(out + i));
  }
  return i;
}

}  // namespace

// The gather's byte offsets are 32-bit.
void CopyPickedPixels(const Bgr* in, std::int64_t pixels, const std::int32_t* index, int n, Bgr* out) {
  const bool fits = pixels > 0 && pixels <= std::numeric_limits<std::int32_t>::max() / 3;
  const int done = vectorRotateRows && fits && HasAvx2() ? CopyAvx2(in, pixels, index, n, out) : 0;
  CopyPlain(in, index, done, n, out);
}

}  // namespace ol
