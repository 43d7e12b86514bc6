/*
 * Sums each channel over all pixels in one walk of the contiguous buffer and stores the truncated
 * integer means.
 */
#include "raster/average_colour.h"

namespace ol {

void ComputeAverageColour(const Raster& source, AverageColour& average) {
  std::int64_t n = std::int64_t{source.width()} * source.height();
  if (n == 0) return;  // an empty picture keeps the previous average
  std::int64_t r = 0, g = 0, b = 0;
  const Bgr* p = source.data();
  // 64-bit sums hold up to 2^30 pixels of 255.
  for (std::int64_t i = 0; i < n; ++i) r += p[i].r, g += p[i].g, b += p[i].b;
  average.AverageRed = r / n;
  average.AverageGreen = g / n;
  average.AverageBlue = b / n;
}

}  // namespace ol
