#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

enum class PaintKind { Watercolour, Impasto };

// "Painting 5 (watercolor)" and "Painting 6 (oil painting)": flat patches
// grown from random seeds and grained with the watercolour or impasto
// table, the rest filled from the source through the same texture, then a
// tone pass, dark contours and a saturation change. Dst takes Src's size.
// Clears the busy flag when it completes; an abort during the region stage
// returns at once with the patches painted so far and the rest white.
// Does not seed the generator.
void RegionGrowingPaint(const Raster& src, Raster& dst, PaintKind kind, RunContext& ctx);

}  // namespace ol
