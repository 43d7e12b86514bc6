#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Oil pastel sketch (color)": the stamp painter with the pastel stamp on a
// pale ground, drawing on from the generator's current state. p1 and p2 are
// the smallest and largest stamp (p1 is lowered to p2 when above it), p3
// the number of iterations, p4 the edge intensity, p5 the precision.
// Raises Src's contrast in place; Dst takes Src's size. Clears the busy
// flag when it ends, normally or on abort.
void OilPastelStrokes(Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
