#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Pencil sketch 3 (color)": the pencil drawing of edge strokes and random
// hatches, blended with the source's colours, a little more saturated, then
// finished. Pixels already inked black are skipped and draw no random
// number; every other non-edge interior pixel draws one Random(3).
void ColourSobelSketch(const Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
