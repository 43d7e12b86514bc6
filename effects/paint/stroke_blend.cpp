/*
 * Blends brush paint into a run of row bytes, with one brush value per byte. A portable loop does
 * it one byte at a time, and an AVX2 path does it 16 bytes per step. LayStroke and LayStrongStroke
 * pick the AVX2 path only when the run is at least 16 bytes, the switch is on and the CPU has
 * AVX2. The vector path widens bytes to 16-bit lanes and shifts in the same order as the loops, so
 * both paths give the same bytes. A byte whose brush value reaches the cap keeps its old value.
 */
#include "effects/paint/stroke_blend.h"

#include <immintrin.h>

#include "raster/row_loops.h"
#include "raster/vector_pixels.h"

namespace ol {
namespace {

// Worked example: byte 200, paint 100 and t 128 give (25600 + 12700) >> 8 = 149; with cap 240 that
// value is written, while t 240 would keep 200.
OL_ROW_KERNEL void LayPlain(std::uint8_t* row, const std::uint8_t* t, const std::uint8_t* paint, int n,
                            int cap) {
#pragma omp simd
  for (int k = 0; k < n; ++k) {
    const std::uint16_t v = t[k];
    const std::uint8_t painted = std::uint8_t((row[k] * v + paint[k] * (255 - v)) >> 8);
    row[k] = v < cap ? painted : row[k];
  }
}

OL_ROW_KERNEL void LayStrongPlain(std::uint8_t* row, const std::uint8_t* t, const std::uint8_t* paint,
                                  const std::uint8_t* mark, int n, int cap) {
#pragma omp simd
  for (int k = 0; k < n; ++k) {
    const std::uint16_t v = t[k];
    const std::uint16_t painted = std::uint16_t((row[k] * v + paint[k] * (255 - v)) >> 8);
    // The byte is averaged with the mark first, then with the painted value: byte 200, mark 0 and
    // painted 149 give (100 + 149) >> 1 = 124.
    const std::uint8_t pulled = std::uint8_t(((row[k] + mark[k]) / 2 + painted) >> 1);
    row[k] = v < cap ? pulled : row[k];
  }
}

// Zero-extends 16 bytes into sixteen 16-bit lanes, so the products below fit.
__attribute__((target("avx2"))) inline __m256i Widen(const std::uint8_t* p) {
  return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// 16 bytes laid from the bytes `original` held before; the sum of the two
// products is at most 255 x 255.
__attribute__((target("avx2"))) inline void Lay16(std::uint8_t* row, __m256i original, const std::uint8_t* t,
                                                  const std::uint8_t* paint, const std::uint8_t* mark,
                                                  int cap) {
  const __m256i v = Widen(t);
  __m256i laid = _mm256_srli_epi16(
      _mm256_add_epi16(_mm256_mullo_epi16(original, v),
                       _mm256_mullo_epi16(Widen(paint), _mm256_sub_epi16(_mm256_set1_epi16(255), v))),
      8);
  // A null mark gives the plain lay; the two halvings follow LayStrongPlain's order.
  if (mark)
    laid = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_srli_epi16(_mm256_add_epi16(original, Widen(mark)), 1), laid), 1);
  // A signed 16-bit compare of cap > t picks the laid lanes. Every lane is at most 255, so the
  // pack narrows lanes 0..7 and then 8..15 back to 16 bytes in order without saturating.
  const __m256i out = _mm256_blendv_epi8(original, laid, _mm256_cmpgt_epi16(_mm256_set1_epi16(cap), v));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(row),
                   _mm_packus_epi16(_mm256_castsi256_si128(out), _mm256_extracti128_si256(out, 1)));
}

// Whole 16-byte steps, the last one ending at byte n and laid from the
// bytes read before the step before it wrote over them. Nothing past n is
// written: another thread may be laying there.
__attribute__((target("avx2"))) void LayAvx2(std::uint8_t* row, const std::uint8_t* t,
                                             const std::uint8_t* paint, const std::uint8_t* mark, int n,
                                             int cap) {
  // With n = 40, the loop lays bytes 0..31 and the last step lays 24..39 from this copy, so bytes
  // 24..31 are not laid twice.
  const __m256i last = Widen(row + n - 16);
  int k = 0;
  for (; k + 16 <= n; k += 16)
    Lay16(row + k, Widen(row + k), t + k, paint + k, mark ? mark + k : nullptr, cap);
  if (k < n) Lay16(row + n - 16, last, t + n - 16, paint + n - 16, mark ? mark + n - 16 : nullptr, cap);
}

}  // namespace

void LayStroke(std::uint8_t* row, const std::uint8_t* t, const std::uint8_t* paint, int n, int cap) {
  // The tail step reads back from byte n - 16, which is why n must be at least 16.
  if (n >= 16 && vectorStrokeBlend && HasAvx2())
    LayAvx2(row, t, paint, nullptr, n, cap);
  else
    LayPlain(row, t, paint, n, cap);
}

void LayStrongStroke(std::uint8_t* row, const std::uint8_t* t, const std::uint8_t* paint,
                     const std::uint8_t* mark, int n, int cap) {
  if (n >= 16 && vectorStrokeBlend && HasAvx2())
    LayAvx2(row, t, paint, mark, n, cap);
  else
    LayStrongPlain(row, t, paint, mark, n, cap);
}

}  // namespace ol
