#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Pencil sketch 2 (b&w)": gradient strokes along the edges, random hatches
// growing with the darkness elsewhere; finished with the soften and texture
// switches. Draws one Random(3) per interior non-edge pixel, in row order.
void SobelSketch(const Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
