#pragma once
#include "platform/raster.h"

namespace ol {

// Pencil sketch 1's softening, in place: only pixels of grey 1 or 254 and
// more become (2 c + the 8 neighbours) div 10, rows 1..H-2 and columns
// 1..W-2 in order, so the neighbours above and to the left are read
// already softened.
void SoftenExtremes(Raster& dst);

}  // namespace ol
