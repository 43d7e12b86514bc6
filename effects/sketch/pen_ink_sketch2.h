#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Black or white for every pixel, by its softened 9 x 9 neighbourhood and
// the source's average colour, then black where the detail kernel finds dark
// lines. In place.
void PenInkThreshold(Raster& bmp, RunContext& ctx);

// Weighted majority voting over 7 x 7 blocks, at most 11 iterations, until
// fewer than 20 pixels change; ends with pure black and white. In place.
void SmoothInkLines(Raster& bmp, RunContext& ctx);

}  // namespace ol
