/*
 * Integer arithmetic for a picture's place in its pane: scaling with zoom, centring, bounding,
 * shadow depth and the gliding pan.
 */
#include "app/pane_geometry.h"

#include <cstdint>
#include <cstdlib>

namespace ol {

namespace {

// The 64-bit product keeps large sizes at high zoom from overflowing. For example, 800 at a zoom
// of 150 gives 1200.
int Scaled(int natural, int zoom) { return static_cast<int>(std::int64_t{natural} * zoom / 100); }

// For a 500-pixel pane, a 300-pixel picture is held to 0..200, and an 800-pixel picture to
// -300..0.
void BoundAxis(int& pos, int size, int pane) {
  if (size < pane) {
    if (pos < 0) pos = 0;
    else if (pos > pane - size) pos = pane - size;
  } else {
    if (pos < pane - size) pos = pane - size;
    else if (pos > 0) pos = 0;
  }
}

}  // namespace

void Rescale(Placement& p, int naturalWidth, int naturalHeight, int zoom) {
  int w = Scaled(naturalWidth, zoom), h = Scaled(naturalHeight, zoom);
  // Growing from 400 to 600 wide shifts left by 100, so the centre stays in place.
  p.left -= (w - p.width) / 2;
  p.top -= (h - p.height) / 2;
  p.width = w;
  p.height = h;
}

void Centre(Placement& p, PaneSize pane) {
  p.left = pane.width / 2 - p.width / 2;
  p.top = pane.height / 2 - p.height / 2;
}

void Bound(Placement& p, PaneSize pane) {
  BoundAxis(p.left, p.width, pane.width);
  BoundAxis(p.top, p.height, pane.height);
}

void MoveBy(Placement& p, int dx, int dy) {
  p.left += dx;
  p.top += dy;
}

// Up to a height of 200 the depth is height / 35, so 140 gives 4 and 200 gives 5. Any taller
// picture gets 7.
int ShadowDepth(int height) { return height <= 200 ? height / 35 : 7; }

bool HasShadow(const Placement& p, PaneSize pane) {
  return !(p.left + p.width >= pane.width && p.top + p.height >= pane.height);
}

bool StartsGlide(Velocity v, int threshold) { return std::abs(v.x) > threshold && std::abs(v.y) > threshold; }

bool GlideEnds(Velocity v) { return std::abs(v.x) <= 1 && std::abs(v.y) <= 1; }

// Each step keeps 85 percent, rounded toward zero: 10 becomes 8, and 1 becomes 0, which ends the
// glide.
Velocity Decay(Velocity v) { return {v.x * 85 / 100, v.y * 85 / 100}; }

}  // namespace ol
