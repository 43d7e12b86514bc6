#pragma once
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

}  // namespace ol
