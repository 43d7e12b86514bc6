#pragma once
// The current effect rendered again on a manual brush stroke's box.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Src holds the source under the box and Dst, of the same size, a copy of
// it (for code 13 the drawing under the box). On return Dst holds the
// effect's output for the box; Src may have changed. drawingWidth and
// drawingHeight are the whole drawing's size, which some effects scale
// their marks by. A code outside 0..26 leaves Dst as it is.
void ProcessManualBrush(Raster& src, Raster& dst, int drawingWidth, int drawingHeight, RunContext& ctx);

}  // namespace ol
