#pragma once
// Ellipses inscribed in a bounding rectangle (right and bottom exclusive): a
// pixel belongs to the ellipse when its centre lies inside the ellipse that
// touches the rectangle's four edges. Everything is clipped to the raster.
#include "platform/canvas.h"

namespace ol {

// The whole ellipse in one colour (pen and brush alike).
void FillEllipse(Raster& dst, Rect r, Bgr colour);

// The outline alone (a clear brush): the pixels between the ellipse of the
// rectangle grown by penWidth div 2 on every side and the one shrunk by
// penWidth - penWidth div 2, so a pen of width 2 straddles the boundary.
void EllipseOutline(Raster& dst, Rect r, Bgr pen, int penWidth);

// A one-pixel outline in the pen colour around a brush-coloured inside.
void DrawEllipse(Raster& dst, Rect r, Bgr pen, Bgr brush);

}  // namespace ol
