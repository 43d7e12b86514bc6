#pragma once
// Contrast pushed away from a local level of 16 samples of the 5 x 5
// neighbourhood (all but the centre column and the main diagonal).
#include "platform/raster.h"

namespace ol {

// Writes Dst's interior (2 pixels in from each edge of Src) from Src; Dst
// must be at least Src's size. Src and Dst may be the same raster, in which
// case windows read the pixels already rewritten above and to the left.
// Amount 256 divides by zero.
void EnhanceLocalContrast(const Raster& src, Raster& dst, int amount);

}  // namespace ol
