#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// The first stage of "Cartoon 2": colours flattened by repeated selective
// smoothing, edges shown as the softened source slightly darkened, a
// brightness offset elsewhere; then softened and textured. B gets A's size;
// A is used up as working space. Sets the seed 1969 and draws nothing.
void ColourInkPass(Raster& a, Raster& b, RunContext& ctx);

}  // namespace ol
