#pragma once
// The three-panel frame: the picture cut into three vertical panels laid
// side by side on a fill colour, each with a soft shadow along its top and
// left edges.
#include "platform/raster.h"

namespace ol {

// Darkens a 10-pixel band along the top and the left edge of the rectangle
// (x1, y1) inclusive to (x2, y2) exclusive: 80 at the edge, 8 less per pixel
// inward. The top band takes the pixels right of the corner's diagonal, the
// left band those on or below it. Parts outside the raster are skipped.
void ShadePanelEdges(Raster& bmp, int x1, int y1, int x2, int y2);

// Replaces bmp by its three panels, `spacing` apart, on a canvas `margin`
// larger in height and margin - 1 in width (plus the two gaps). The last
// picture row and the last width mod 3 columns are left out.
void AddTriptychFrame(Raster& bmp, int margin, int spacing, Bgr fill);

}  // namespace ol
