/*
 * Builds the three-panel frame: AddTriptychFrame copies three equal panels onto a new
 * fill-coloured canvas, shades each panel's top and left edges through ShadePanelEdges, then moves
 * the canvas into bmp.
 */
#include "raster/triptych_frame.h"

#include <algorithm>

#include "platform/canvas.h"

namespace ol {

namespace {

std::uint8_t Darken(std::uint8_t c, int amount) { return std::uint8_t(std::max(0, c - amount)); }

}  // namespace

void ShadePanelEdges(Raster& bmp, int x1, int y1, int x2, int y2) {
  const int top = std::max(y1, 0), bottom = std::min(y2, bmp.height());
  const int left = std::max(x1, 0), right = std::min(x2, bmp.width());
  for (int y = top; y < bottom; ++y) {
    Bgr* row = bmp.scanLine(y);
    const int dy = y - y1;
    for (int x = left; x < right; ++x) {
      const int dx = x - x1;
      int amount = 0;
      // Offsets count from x1 and y1, not the clipped bounds, so clipping does not shift the
      // bands. For dx = 3, dy = 5 the left band gives (10 - 3) x 8 = 56; dx = 5, dy = 3 takes the
      // top band, also 56.
      if (dy <= 10 && dx > dy) amount = (10 - dy) * 8;
      if (dx <= 10 && dx <= dy) amount = (10 - dx) * 8;
      if (amount <= 0) continue;
      Bgr& p = row[x];
      p = Bgr{Darken(p.b, amount), Darken(p.g, amount), Darken(p.r, amount)};
    }
  }
}

void AddTriptychFrame(Raster& bmp, int margin, int spacing, Bgr fill) {
  const int w = bmp.width(), h = bmp.height(), panel = w / 3, m = margin / 2;
  Raster framed(std::max(0, w + 2 * spacing + margin - 1), std::max(0, h + margin));
  framed.fill(fill);
  for (int k = 0; k < 3; ++k) {
    // With w = 300, margin = 20 and spacing = 10: panel 100, m = 10, a canvas 339 wide, and panels
    // at x = 10, 120 and 230.
    const int left = m + k * (panel + spacing);
    CopyRect(framed, Rect{left, m, left + panel, m + h - 1}, bmp, Rect{k * panel, 0, (k + 1) * panel, h - 1});
    ShadePanelEdges(framed, left, m, left + panel, h + m);
  }
  bmp = std::move(framed);
}

}  // namespace ol
