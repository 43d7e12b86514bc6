#pragma once
#include <cstdint>

#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Pixelation" and "Colored dots": flat squares (or outlined discs) of the
// local mean colour, from the largest size down, each kept only where it
// lowers the error by more than p1 + 15 or where Dst is still blank. Two
// draws per trial; the generator is not seeded. While the busy flag is set
// the pane shows the progress and messages are pumped. An abort leaves Dst
// as drawn so far and the busy flag set; a complete run clears it.
void ColouredSquares(const Raster& src, Raster& dst, RunContext& ctx);
void ColouredCircles(const Raster& src, Raster& dst, RunContext& ctx);


// Trials per shape size: (p2 x (pixels div size² div sizes)) div 255 x 300
// + 1, tripled in the preview below 5000, at most 100000.
std::int64_t ShapeTrialCount(std::int64_t pixels, int size, int sizes, int p2, bool preview);

}  // namespace ol
