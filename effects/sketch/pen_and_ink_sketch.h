#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Pen & Ink sketch 1": flat areas hatched with one of nine patterns by
// their tone, edges inked in a grey that darkens with the gradient; the
// hatching strengths of the paper texture. Src is blurred, lightened and
// saturated in place first. Sets the seed 1969 and draws nothing.
void PenAndInkSketch(Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
