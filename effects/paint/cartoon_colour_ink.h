#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Cartoon 2": the flat colours of the colour ink pass, black ink where the
// detail kernel over the softened source is dark, every other pixel lifted
// in luminance; the paper texture when ticked. Src is softened in place.
// Sets the seed 1969 and draws nothing.
void ColourInk(Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
