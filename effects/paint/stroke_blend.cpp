#include "effects/paint/stroke_blend.h"

#include "raster/row_loops.h"

namespace ol {

OL_ROW_KERNEL void LayStroke(std::uint8_t* row, const std::uint8_t* t, const std::uint8_t* paint, int n,
                             int cap) {
#pragma omp simd
  for (int k = 0; k < n; ++k) {
    const std::uint16_t v = t[k];
    const std::uint8_t painted = std::uint8_t((row[k] * v + paint[k] * (255 - v)) >> 8);
    row[k] = v < cap ? painted : row[k];
  }
}

OL_ROW_KERNEL void LayStrongStroke(std::uint8_t* row, const std::uint8_t* t, const std::uint8_t* paint,
                                   const std::uint8_t* mark, int n, int cap) {
#pragma omp simd
  for (int k = 0; k < n; ++k) {
    const std::uint16_t v = t[k];
    const std::uint16_t painted = std::uint16_t((row[k] * v + paint[k] * (255 - v)) >> 8);
    const std::uint8_t pulled = std::uint8_t(((row[k] + mark[k]) / 2 + painted) >> 1);
    row[k] = v < cap ? pulled : row[k];
  }
}

}  // namespace ol
