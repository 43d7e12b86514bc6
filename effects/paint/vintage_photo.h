#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Darkens Bmp toward its corners: rings of a widening, darkening grey
// outside the inscribed ellipse, multiplied in (c x m) shr 8.
void AddVignette(Raster& bmp);

// "Vintage photo": Src gets the vignette (full render only) and p2 div 10 + 1
// weighted blurs in place; Dst becomes its sepia tone, stained by the old
// paper and mixed with grey. Holds the busy flag for its whole run, preview
// included, and pumps in both modes; never reads the abort flag.
void VintagePhoto(Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
