#pragma once
// Placement steps that the drivers and the live preview share.
#include "platform/raster.h"

namespace ol {

// Draws `picture` onto `canvas` with its top-left corner at (x, y).
void DrawAt(Raster& canvas, const Raster& picture, int x, int y);

// Back to w x h, the turned picture's centre on its centre.
void CropCentred(Raster& out, const Raster& turned, int w, int h);

// A 25-pixel margin on every side, filled from the picture's own edge
// strips; the last column and row stay white.
Raster PaddedForHalftone(const Raster& source);

}  // namespace ol
