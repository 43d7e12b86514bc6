/*
 * Box-blurs interior pixels byte by byte, using Sum9 over three rows and dividing by 9, row by row
 * through ForEachInteriorRow.
 */
#include "raster/blur.h"

#include "raster/interior_pass.h"
#include "raster/window_sums.h"

namespace ol {
namespace {

OL_ROW_KERNEL void BlurRow(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c, std::uint8_t* out,
                           std::size_t bytes) {
#pragma omp simd
  // Bytes 3 up to bytes - 3 skip the first and last pixel of the row, so the outer columns are not
  // written.
  for (std::size_t i = 3; i < bytes - 3; ++i) out[i] = std::uint8_t(Sum9(a, b, c, i) / 9);
}

}  // namespace

void Blur3x3(Raster& bmp) {
  if (bmp.width() < 3 || bmp.height() < 3) return;
  CheckWindowWidth(bmp);
  ForEachInteriorRow(bmp, BlurRow);
}

}  // namespace ol
