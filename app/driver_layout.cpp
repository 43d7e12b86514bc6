/*
 * Places pictures on canvases by CopyRect: drawing at an offset, re-centring a turned picture, and
 * padding for halftone.
 */
#include "app/driver_layout.h"

#include "platform/canvas.h"

namespace ol {

void DrawAt(Raster& canvas, const Raster& picture, int x, int y) {
  CopyRect(canvas, Rect{x, y, x + picture.width(), y + picture.height()}, picture,
           Rect{0, 0, picture.width(), picture.height()});
}

void CropCentred(Raster& out, const Raster& turned, int w, int h) {
  out.setSize(w, h);
  // Example: a turned picture 120 wide in w = 100 is drawn at x = -10, so its middle lands on the
  // middle.
  DrawAt(out, turned, (w - turned.width()) / 2, (h - turned.height()) / 2);
}

Raster PaddedForHalftone(const Raster& source) {
  constexpr int m = 25;
  const int wp = source.width() + 2 * m, hp = source.height() + 2 * m;
  Raster b(wp, hp);
  DrawAt(b, source, m, m);
  // Each margin is a plain copy of the 25-pixel strip just inside it, not a mirror; the left and
  // right strips run first, then the top and bottom strips include the corners.
  CopyRect(b, Rect{0, 0, m, hp - 1}, b, Rect{m, 0, 2 * m, hp - 1});
  CopyRect(b, Rect{0, 0, wp - 1, m}, b, Rect{0, m, wp - 1, 2 * m});
  CopyRect(b, Rect{wp - m, 0, wp - 1, hp - 1}, b, Rect{wp - 2 * m, 0, wp - m, hp - 1});
  CopyRect(b, Rect{0, hp - m, wp - 1, hp - 1}, b, Rect{0, hp - 2 * m, wp - 1, hp - m});
  return b;
}

}  // namespace ol
