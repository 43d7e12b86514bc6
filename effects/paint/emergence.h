#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Emergence": the picture emerges on black from flat four-corner polygons,
// huge at first, then small ones placed where the drawing still differs
// most from Src and kept only when they bring it closer. Src is changed in
// place (contrast and brightness raised); Dst takes Src's size. Seeds the
// generator with 1969 and sets the running effect to 22, which stays. The
// run completes when 800 small shapes in a row have been rejected.
void RandomPolygons(Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
