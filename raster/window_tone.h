#pragma once
// Adjustments around the mean of each pixel's 9 x 9 neighbourhood, read from
// a copy padded by 9 pixels: the picture's own first rows and columns on the
// top and left, white on the right and bottom.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Channels pushed away from a level of two thirds the neighbour mean and one
// third the source's average colour. The last row and column stay as they
// were. Pumps every 25 rows while the busy flag is set; no abort point.
void IncreaseContrast(Raster& bmp, int percent, RunContext& ctx);
// Pixels within half the average colour of their neighbour mean in every
// channel are pulled toward it, the others pushed away. No pump, no abort.
void SmoothOrSharpen(Raster& bmp, int percent, RunContext& ctx);

}  // namespace ol
