#pragma once
// Quarter turns, into a second raster or in place.
#include "platform/raster.h"

namespace ol {

// Dst becomes Src's height x width: clockwise when dir >= 1, else counter-clockwise.
void Rotate90Into(int dir, const Raster& src, Raster& dst);
// Clockwise when angle is 90, counter-clockwise for any other value.
void Rotate90InPlace(Raster& bmp, int angle);

}  // namespace ol
