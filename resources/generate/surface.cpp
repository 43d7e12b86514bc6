/*
 * PaperBumps builds a repeating cellular relief: one jittered point with a random height sits in
 * each grid cell, two fractal fields warp the lookup position, and each pixel's height comes from
 * the gap between its nearest and second-nearest point. The result is then blurred. RepeatTo tiles
 * a field by wrapped reads. DepthInside turns a field into a signed pixel distance from one of its
 * levels. Spread rescales a normalised field around a level.
 */
#include "resources/generate/surface.h"

#include <algorithm>
#include <cmath>

namespace ol::gen {

Field PaperBumps(int w, int h, double cell, PictureRandom& rng) {
  // The grid count is the size over the cell, rounded and at least 1; cw and ch stretch the cells
  // so the grid fills the picture exactly.
  const int nx = std::max(1, int(std::lround(w / cell))), ny = std::max(1, int(std::lround(h / cell)));
  const double cw = double(w) / nx, ch = double(h) / ny;
  struct Point {
    double x, y, top;
  };
  std::vector<Point> points(std::size_t(nx) * ny);
  // Each point's offset stays 0.1 to 0.9 of a cell from the cell's corner, and its height is 0.6
  // to 1.
  for (Point& p : points) p = {rng.range(0.1, 0.9), rng.range(0.1, 0.9), rng.range(0.6, 1)};
  // Warped coordinates bend the cells' borders into wavy valleys.
  Field warpX = Fractal(w, h, 2 * cell, 2 * cell, 2, 0.5, rng),
        warpY = Fractal(w, h, 2 * cell, 2 * cell, 2, 0.5, rng);
  Field f(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The coordinate is in cell units. Adding nx shifts it by one full period, which Wrap
      // undoes, so a small negative warped position still truncates downward.
      const double px = (x + 0.5 + 0.5 * cell * warpX.at(x, y)) / cw + nx;
      const double py = (y + 0.5 + 0.5 * cell * warpY.at(x, y)) / ch + ny;
      const int i = int(px), j = int(py);
      double first = 1e9, second = 1e9, top = 1;
      // The search covers two cells each way around the pixel's cell, with indices wrapped so the
      // bumps repeat over the field.
      for (int dj = -2; dj <= 2; ++dj)
        for (int di = -2; di <= 2; ++di) {
          const Point& p = points[std::size_t(Wrap(j + dj, ny)) * nx + Wrap(i + di, nx)];
          // The point's cell position is scaled back by cw and ch, so the distance is in pixels.
          const double d = std::hypot((i + di + p.x - px) * cw, (j + dj + p.y - py) * ch);
          if (d < first) {
            second = first, first = d, top = p.top;
          } else if (d < second) {
            second = d;
          }
        }
      // Steep flanks at the valley, a flat top: a circle's profile.
      const double s = std::min(1.0, (second - first) / (0.45 * cell));
      f.at(x, y) = float(top * std::sqrt(1 - (1 - s) * (1 - s)));
    }
  // The blur radius is a sixth of the cell, and at least 1. For cell 20 it is 3.
  Blur(f, std::max(1, int(cell / 6)), 2);
  return f;
}

Field RepeatTo(const Field& f, int w, int h) {
  Field out(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) out.at(x, y) = f.wrapped(x, y);
  return out;
}

Field DepthInside(const Field& f, double level) {
  Field depth(f.w, f.h);
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      // These are central differences with wrapped reads, so the edges see the opposite side.
      const double dx = (f.wrapped(x + 1, y) - f.wrapped(x - 1, y)) / 2;
      const double dy = (f.wrapped(x, y + 1) - f.wrapped(x, y - 1)) / 2;
      // This is a first-order distance estimate: f 0.7, level 0.5 and slope 0.05 per pixel give 4
      // pixels. The 1e-4 floor keeps flat areas finite.
      depth.at(x, y) = float((f.at(x, y) - level) / std::max(std::hypot(dx, dy), 1e-4));
    }
  return depth;
}

void Spread(Field& f, double level, double spread) {
  Normalise(f);
  // With level 0.5 and spread 0.1, a normalised value of 2 becomes 0.7.
  for (float& v : f.v) v = float(level + spread * v);
}

}  // namespace ol::gen
