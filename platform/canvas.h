#pragma once
// Drawing on a raster: clipped fills, end-exclusive pen lines, pixels and
// rectangle copies.
#include "platform/raster.h"

namespace ol {

// Right and bottom are exclusive.
struct Rect {
  int left, top, right, bottom;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

void FillRect(Raster& dst, Rect r, Bgr colour);

// A one-pixel line from (x1, y1) toward (x2, y2), leaving out the end point;
// pixels outside the raster are skipped.
void DrawLine(Raster& dst, int x1, int y1, int x2, int y2, Bgr colour);

// Copies src's rectangle onto dst's rectangle, stretching by nearest pixel
// when their sizes differ; both are clipped to their rasters.
void CopyRect(Raster& dst, Rect d, const Raster& src, Rect s);

// Pen position and colours over one raster, as canvas drawing code expects.
class Canvas {
 public:
  explicit Canvas(Raster& target) : r_(target) {}
  Bgr pen = kBlack;
  Bgr brush = kWhite;

  void moveTo(int x, int y) { x_ = x, y_ = y; }
  void lineTo(int x, int y) {
    DrawLine(r_, x_, y_, x, y, pen);
    moveTo(x, y);
  }
  void fillRect(Rect r) { FillRect(r_, r, brush); }
  // Outside the raster a read gives -1 and a write does nothing.
  std::int64_t pixel(int x, int y) const;
  void setPixel(int x, int y, Bgr colour);
  Raster& raster() { return r_; }

 private:
  Raster& r_;
  int x_ = 0, y_ = 0;
};

}  // namespace ol
