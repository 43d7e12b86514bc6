#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Painting 2 (bilateral filter)" and "Painting 3 (median + bilateral
// filter)": Src is softened, desaturated and contrast-raised in place; Dst
// becomes Src with small daubs (code 5 only, sized by the drawing's width
// plus height) merged over p3 + 1 passes of 2 x 2 blocks, then brightened,
// sharpened and textured as the switches say. Seeds the generator with 1969.
void BilateralPainting(Raster& src, Raster& dst, int pass, int passes, int drawingWidth, int drawingHeight,
                       RunContext& ctx);

}  // namespace ol
