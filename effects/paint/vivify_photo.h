#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Vivify photo": Src gets its local contrast raised in place; Dst keeps the
// colours of flat areas, brightened by p4 - 127, and darkens contour pixels
// by their weighted gradient, then has its saturation changed. Paints the
// pane and reports progress only while the busy flag is set; never reads
// the abort flag itself. Clears the busy flag at its end.
void VivifyPhoto(Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
