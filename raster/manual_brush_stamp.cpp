/*
 * Keeps a column-major mask of brush weights over the drawing and stamps a brush tip into it. The
 * tip is resized to the patch, and dark tip pixels tint the patch. Each covered drawing pixel's
 * weight drops to the tip's weight only if that is lower, so repeated stamps never raise it.
 */
#include "raster/manual_brush_stamp.h"

#include <algorithm>

#include "raster/resample.h"

namespace ol {

BrushMask::BrushMask(int width, int height) : w_(width), h_(height) {
  if (width < 0 || height < 0 || std::int64_t{width} * height > kMaxRasterPixels) raiseRange();
  v_.assign(std::size_t(width) * std::size_t(height), 255);
}

std::size_t BrushMask::index(int x, int y) const {
  if (!contains(x, y)) raiseRange();
  // Column-major layout: (x, y) sits at x * height + y.
  return std::size_t(x) * std::size_t(h_) + std::size_t(y);
}

std::uint8_t& BrushMask::at(int x, int y) { return v_[index(x, y)]; }

std::uint8_t BrushMask::at(int x, int y) const { return v_[index(x, y)]; }

void BrushMask::fill(std::uint8_t value) { std::fill(v_.begin(), v_.end(), value); }

// For example, at strength 50 red 255 gives 127 + 127 = 254 and red 0 gives 127. At strength 100,
// red 0 gives 0.
int BrushWeight(int tipRed, int strength) { return tipRed * strength / 100 + (25500 - 255 * strength) / 100; }

namespace {

void Tint(Bgr& p, Bgr t) {
  // Red and blue are raised to at least 150 minus the tip's value, and green is capped at three
  // times the tip's.
  p.r = std::uint8_t(std::max<int>(p.r, 150 - t.r));
  p.g = std::uint8_t(std::min<int>(p.g, 3 * t.g));
  p.b = std::uint8_t(std::max<int>(p.b, 150 - t.b));
}

}  // namespace

void StampManualBrush(Raster& patch, int x, int y, const Raster& tip, int strength, BrushMask& mask,
                      int drawingWidth, int drawingHeight) {
  Raster resized(patch.width(), patch.height());
  SmoothResize(tip, resized);
  const RowTable tipRows(resized, kMaxPatchRows);
  const RowTable patchRows(patch, kMaxPatchRows);
  for (int r = 0; r < resized.height(); ++r)
    for (int c = 0; c < resized.width(); ++c) {
      const Bgr t = tipRows[r][c];
      // Tip pixels with red 250 or more leave the patch's colour alone but still lower the mask.
      if (t.r < 250) Tint(patchRows[r][c], t);
      const int dx = x + c, dy = y + r;
      // Patch pixels outside the drawing are still tinted but skip the mask, which would raise on
      // them.
      if (dx < 0 || dy < 0 || dx >= drawingWidth || dy >= drawingHeight) continue;
      std::uint8_t& m = mask.at(dx, dy);
      m = std::uint8_t(std::min<int>(m, BrushWeight(t.r, strength)));
    }
}

}  // namespace ol
