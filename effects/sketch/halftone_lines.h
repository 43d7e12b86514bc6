#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// One horizontal line per band of cells, its thickness easing toward the
// darkness of each cell, its colour mixing the picture's colour with a grey
// of that darkness, both edge pixels of every column anti-aliased. Draws
// onto Dst (Src's size, filled by the caller); lines leaving Dst are
// clipped, and a picture narrower than a cell and a half gets none.
void HalftoneLines(const Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
