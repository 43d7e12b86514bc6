#pragma once
// Contrast around a running level, block by block.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Two passes of 10 x 10 blocks, the second offset by 5 pixels; along each
// block row the level starts at 127 and moves halfway to each block's mean.
// Percent 20 reports progress as two passes during a full render. Stops at
// an abort after a block row (and, in the second pass, after any block).
void BlockContrast(Raster& bmp, int percent, RunContext& ctx);

}  // namespace ol
