#include "platform/canvas_ellipse.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ol {
namespace {

using Wide = unsigned __int128;

// Largest v >= 0 with v * v <= n.
std::int64_t ISqrt(Wide n) {
  auto v = static_cast<std::int64_t>(sqrtl(static_cast<long double>(n)));
  while (v > 0 && Wide(v) * Wide(v) > n) --v;
  while (Wide(v + 1) * Wide(v + 1) <= n) ++v;
  return v;
}

// The rows of one ellipse, each as the run of columns [left, right) inside
// it. Works in doubled coordinates from the rectangle's centre, where pixel
// centres are X = 2x + 1 - (l + r) and the semi-axes are the width and height.
class EllipseRows {
 public:
  explicit EllipseRows(Rect r)
      : r_(r), a_(std::int64_t{r.right} - r.left), b_(std::int64_t{r.bottom} - r.top) {}
  bool empty() const { return a_ <= 0 || b_ <= 0; }
  int top() const { return r_.top; }
  int bottom() const { return r_.bottom; }

  // An empty run (left == right) where the row misses the ellipse.
  void run(int y, std::int64_t& left, std::int64_t& right) const {
    const std::int64_t dy = 2 * std::int64_t{y} + 1 - (std::int64_t{r_.top} + r_.bottom);
    left = right = 0;
    if (empty() || dy * dy > b_ * b_) return;
    // X^2 b^2 + Y^2 a^2 <= a^2 b^2
    const Wide a2 = Wide(a_) * Wide(a_), b2 = Wide(b_) * Wide(b_);
    std::int64_t dx = ISqrt(a2 * (b2 - Wide(dy * dy)) / b2);
    const std::int64_t sum = std::int64_t{r_.left} + r_.right;
    if (((dx + sum + 1) & 1) != 0) --dx;  // X has the parity of l + r + 1
    if (dx < 0) return;
    left = (sum - 1 - dx) / 2;
    right = (sum - 1 + dx) / 2 + 1;
  }

 private:
  Rect r_;
  std::int64_t a_, b_;
};

Rect Grown(Rect r, int by) { return Rect{r.left - by, r.top - by, r.right + by, r.bottom + by}; }

void FillRun(Raster& dst, int y, std::int64_t left, std::int64_t right, Bgr colour) {
  left = std::max<std::int64_t>(left, 0);
  right = std::min<std::int64_t>(right, dst.width());
  if (left < right) std::fill(dst.scanLine(y) + left, dst.scanLine(y) + right, colour);
}

// Pixels inside `outer` but not inside `inner`, which lies within it.
void FillRing(Raster& dst, const EllipseRows& outer, const EllipseRows& inner, Bgr colour) {
  if (outer.empty()) return;
  const int y0 = std::max(outer.top(), 0), y1 = std::min(outer.bottom(), dst.height());
  for (int y = y0; y < y1; ++y) {
    std::int64_t ol, orr, il, ir;
    outer.run(y, ol, orr);
    inner.run(y, il, ir);
    if (il >= ir) {
      FillRun(dst, y, ol, orr, colour);
      continue;
    }
    FillRun(dst, y, ol, il, colour);
    FillRun(dst, y, ir, orr, colour);
  }
}

}  // namespace

void FillEllipse(Raster& dst, Rect r, Bgr colour) {
  const EllipseRows e(r), none(Rect{0, 0, 0, 0});
  FillRing(dst, e, none, colour);
}

void EllipseOutline(Raster& dst, Rect r, Bgr pen, int penWidth) {
  if (penWidth < 1) penWidth = 1;
  FillRing(dst, EllipseRows(Grown(r, penWidth / 2)), EllipseRows(Grown(r, -(penWidth - penWidth / 2))), pen);
}

void DrawEllipse(Raster& dst, Rect r, Bgr pen, Bgr brush) {
  FillEllipse(dst, Grown(r, -1), brush);
  EllipseOutline(dst, r, pen, 1);
}

}  // namespace ol
