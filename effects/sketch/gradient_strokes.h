#pragma once
// The machinery of the edge-stroke sketches: luminance, Sobel gradient,
// edge test and the stroke rule that darkens pixels along a stroke.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/arith.h"
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

inline int Luminance(Bgr p) { return (30 * p.r + 59 * p.g + 11 * p.b) / 100; }

void LuminanceRow(const Raster& src, int y, std::vector<int>& out);

// The luminances of rows y - 1, y and y + 1 over columns x0..x1 - 1, moved
// down one row at a time from y = first (the whole width from y = 1).
class LuminanceWindow {
 public:
  explicit LuminanceWindow(const Raster& src) : LuminanceWindow(src, 0, src.width(), 1) {}
  LuminanceWindow(const Raster& src, int x0, int x1, int first);
  void moveTo(int y);  // called for y = first, first + 1, ... in order
  int x0() const { return x0_; }
  // Indexed from column x0.
  const int* up() const { return up_.data(); }
  const int* mid() const { return mid_.data(); }
  const int* down() const { return down_.data(); }

 private:
  void load(int y, std::vector<int>& out) const;
  const Raster& src_;
  int x0_, x1_;
  std::vector<int> up_, mid_, down_;
};

struct Gradient {
  int gx, gy, m;
};

// The 3 x 3 Sobel gradient at column x from three rows of luminance.
template <class Luma>
[[gnu::always_inline]] inline Gradient Sobel(const Luma* up, const Luma* mid, const Luma* down, int x) {
  int gx = (up[x - 1] + 2 * mid[x - 1] + down[x - 1] - up[x + 1] - 2 * mid[x + 1] - down[x + 1]) / 4;
  int gy = (up[x - 1] + 2 * up[x] + up[x + 1] - down[x - 1] - 2 * down[x] - down[x + 1]) / 4;
  gx = gx < -255 ? -255 : (gx > 255 ? 255 : gx);
  gy = gy < -255 ? -255 : (gy > 255 ? 255 : gy);
  return {gx, gy, (std::abs(gx) + std::abs(gy)) / 2};
}

// At a column x0 < x < x1 - 1.
inline Gradient Sobel(const LuminanceWindow& rows, int x) {
  return Sobel(rows.up(), rows.mid(), rows.down(), x - rows.x0());
}

// Strong enough, and not a diagonal where |gx| and |gy| (nearly) tie.
inline bool IsEdge(const Gradient& g, int threshold) {
  return g.m >= threshold && std::abs(std::abs(g.gx) - std::abs(g.gy)) > 1;
}

// Floor of a value well inside the int range, without a rounding-mode switch.
inline int FloorToInt(long double v) {
  int t = static_cast<int>(v);
  return v < t ? t - 1 : t;
}

// Floor(exact x k) for k >= 1 as extended precision gives it, from `near`,
// the float nearest to `exact`: their product with k, exact in a double,
// lies within k x 2^-25 of the extended one, so it floors the same unless it
// comes that close to an integer, where the extended product decides.
inline int FloorOfMultiple(float near, const long double& exact, int k) {
  const double p = static_cast<double>(near) * k, margin = k * 0x1p-24;
  const int t = static_cast<int>(p);
  const int floor = p < t ? t - 1 : t;
  const double fraction = p - floor;
  if (fraction > margin && fraction < 1 - margin) return floor;
  return FloorToInt(exact * k);
}

// The destination of strokes: its last column and last row take no ink.
class StrokeCanvas {
 public:
  explicit StrokeCanvas(Raster& dst);

  // The same canvas darkening only columns x0..x1 - 1 of those it covers.
  StrokeCanvas columns(int x0, int x1) const {
    StrokeCanvas part = *this;
    part.x0_ = std::max(x0, x0_), part.x1_ = std::min(x1, x1_);
    return part;
  }

  void darken(int x, int y, int ink) {
    if (x < x0_ || y < 0 || x >= x1_ || y >= h_ - 1) return;
    Bgr& p = base_[std::size_t(y) * w_ + x];
    p.b = std::uint8_t(p.b > ink ? p.b - ink : 0);
    p.g = std::uint8_t(p.g > ink ? p.g - ink : 0);
    p.r = std::uint8_t(p.r > ink ? p.r - ink : 0);
  }

  // Steps k = 0..steps along the angle of a table entry, from (x, y) both
  // ways, each end losing ink(k); the stroke ends at the first step without
  // ink. `near` and `exact` are the entry's cosine and sine (AngleTable).
  template <class Ink>
  void stroke(int x, int y, const float* near, const long double* exact, int steps, Ink ink) {
    for (int k = 0; k <= steps; ++k) {
      int i = ink(k);
      if (i <= 0) return;
      const int dx = k ? FloorOfMultiple(near[0], exact[0], k) : 0;
      const int dy = k ? FloorOfMultiple(near[1], exact[1], k) : 0;
      darken(x - dx, y - dy, i);
      darken(x + dx, y + dy, i);
    }
  }

  // The same with offsets worked out beforehand for a fixed angle.
  template <class Ink>
  void stroke(int x, int y, const int* dxs, const int* dys, int steps, Ink ink) {
    for (int k = 0; k <= steps; ++k) {
      int i = ink(k);
      if (i <= 0) return;
      darken(x - dxs[k], y - dys[k], i);
      darken(x + dxs[k], y + dys[k], i);
    }
  }

 private:
  Bgr* base_;
  int w_, h_;
  int x0_ = 0, x1_ = w_ - 1;
};

// Stroke offsets of the whole-radian hatch angles 0..33, at most 382 div 32
// steps long.
struct HatchOffsets {
  static constexpr int kAngles = 34, kSteps = 12;
  HatchOffsets();
  int dx[kAngles][kSteps], dy[kAngles][kSteps];
};
const HatchOffsets& Hatches();

// The hatching of a non-edge pixel of luminance `luma`: one Random(3)
// whatever its darkness, then a stroke at a whole-radian angle.
inline void Hatch(StrokeCanvas& canvas, int x, int y, int luma, int lighten, RandomGenerator& rng) {
  const HatchOffsets& hatch = Hatches();
  int d = 382 - lighten - 2 * luma;
  if (d < 0) d = 0;
  const int h = rng.next(3) + luma / 8;
  const int base = d / 12;
  canvas.stroke(x, y, hatch.dx[h], hatch.dy[h], d / 32, [base](int k) { return base - k; });
}

// The stroke of an edge of strength m: steps 0..steps, step k losing
// base - k (a Strength above 150 adds ink).
struct StrokeInk {
  int steps, base;
};
inline StrokeInk GradientStrokeInk(int m, int strength, int length) {
  return {(m / 4) * length / 50, (m / 2) * length / 50 - (150 - strength) / 4};
}

// Dst: Src's size, white, with the gradient strokes of Src, then finished.
void DrawGradientStrokes(const Raster& src, Raster& dst, int threshold, int strength, int length,
                         RunContext& ctx);

// Dst := Src's size filled white; raises where the row views cannot reach.
void PrepareStrokeDestination(const Raster& src, Raster& dst);

}  // namespace ol
