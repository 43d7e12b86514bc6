/*
 * Draws into a Raster with every write clipped to its bounds: FillRect and CopyRect clamp their
 * ranges first, DrawLine and Canvas test each pixel. Canvas keeps a pen position, so lineTo starts
 * where the previous line ended.
 */
#include "platform/canvas.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace ol {

void FillRect(Raster& dst, Rect r, Bgr colour) {
  int x0 = std::max(r.left, 0), x1 = std::min(r.right, dst.width());
  int y0 = std::max(r.top, 0), y1 = std::min(r.bottom, dst.height());
  for (int y = y0; y < y1; ++y) std::fill(dst.scanLine(y) + x0, dst.scanLine(y) + x1, colour);
}

void DrawLine(Raster& dst, int x1, int y1, int x2, int y2, Bgr colour) {
  // dy is kept negative so that err = dx + dy steps both axes in one test.
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int x = x1, y = y1;
  // Stops on reaching the end point before plotting it: (0,0) to (3,1) sets (0,0), (1,0) and
  // (2,1); equal ends set nothing.
  while (x != x2 || y != y2) {
    if (x >= 0 && y >= 0 && x < dst.width() && y < dst.height()) dst.scanLine(y)[x] = colour;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
  }
}

void CopyRect(Raster& dst, Rect d, const Raster& src, Rect s) {
  int dw = d.width(), dh = d.height(), sw = s.width(), sh = s.height();
  // An empty source or destination copies nothing.
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  int y0 = std::max(d.top, 0), y1 = std::min(d.bottom, dst.height());
  int x0 = std::max(d.left, 0), x1 = std::min(d.right, dst.width());
  if (x0 >= x1) return;
  // Source columns once per call; an unscaled copy between two rasters
  // moves whole runs.
  std::vector<int> columns(x1 - x0);
  // Nearest source column with a 64-bit product; sw 2 onto dw 4 maps offsets 0,1,2,3 to 0,0,1,1.
  for (int x = x0; x < x1; ++x) columns[x - x0] = s.left + int(std::int64_t(x - d.left) * sw / dw);
  // Whole-row memcpy only between two rasters of the same width, since memcpy needs
  // non-overlapping memory.
  const bool runs = sw == dw && &src != &dst;
  // Clips the run to source columns 0..width-1; with d.left 0 and s.left -3 the run starts at x 3,
  // reading from column 0.
  const int runX0 = std::max(x0, x0 - columns[0]), runX1 = std::min(x1, x0 - columns[0] + src.width());
  for (int y = y0; y < y1; ++y) {
    int sy = s.top + int(std::int64_t(y - d.top) * sh / dh);
    // Destination rows mapped above or below the source are left untouched.
    if (sy < 0 || sy >= src.height()) continue;
    const Bgr* in = src.scanLine(sy);
    Bgr* out = dst.scanLine(y);
    if (runs) {
      if (runX0 < runX1)
        std::memcpy(out + runX0, in + columns[runX0 - x0], std::size_t(runX1 - runX0) * sizeof(Bgr));
      continue;
    }
    for (int x = x0; x < x1; ++x) {
      const int sx = columns[x - x0];
      if (sx >= 0 && sx < src.width()) out[x] = in[sx];
    }
  }
}

std::int64_t Canvas::pixel(int x, int y) const {
  // -1 marks a point off the raster.
  if (x < 0 || y < 0 || x >= r_.width() || y >= r_.height()) return -1;
  return ToColour(r_.scanLine(y)[x]);
}

void Canvas::setPixel(int x, int y, Bgr colour) {
  if (x < 0 || y < 0 || x >= r_.width() || y >= r_.height()) return;
  r_.scanLine(y)[x] = colour;
}

}  // namespace ol
