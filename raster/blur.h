#pragma once
// The plain 3 x 3 box blur, in place.
#include "platform/raster.h"

namespace ol {

// Interior pixels become the sum of their 3 x 3 window div 9; the outer rows
// and columns are unchanged.
void Blur3x3(Raster& bmp);

}  // namespace ol
