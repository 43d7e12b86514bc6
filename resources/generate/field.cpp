/*
 * Builds float fields for the generated pictures: gradient noise from random unit vectors on a
 * lattice, summed in octaves by Fractal, then shaped by box blurs, normalisation, relief shading
 * and soft stamps, and turned into grey or colour rasters, ink fields through an exponential fall
 * from white toward a floor.
 */
#include "resources/generate/field.h"

#include <algorithm>
#include <cmath>

#include "platform/canvas.h"

namespace ol::gen {

namespace {

// 6t^5 - 15t^4 + 10t^3: 0 at 0, 0.5 at 0.5 and 1 at 1, with flat first and second derivatives at
// both ends so cell seams do not show.
double Fade(double t) { return t * t * t * (t * (t * 6 - 15) + 10); }

std::uint8_t ToByte(float value) {
  return std::uint8_t(std::clamp(std::lround(value), 0L, 255L));
}

// Box blur of width 2r + 1 by a running sum seeded with columns -r..r; each step adds column x + r
// + 1 and drops x - r, so with r = 1 each value becomes the mean of itself and its two neighbours.
// Results go to line first because the sum still reads unblurred values.
void BlurRows(Field& f, int r) {
  std::vector<float> line(f.w);
  float scale = 1.f / float(2 * r + 1);
  for (int y = 0; y < f.h; ++y) {
    double sum = 0;
    for (int k = -r; k <= r; ++k) sum += f.wrapped(k, y);
    for (int x = 0; x < f.w; ++x) {
      line[x] = float(sum) * scale;
      sum += f.wrapped(x + r + 1, y) - f.wrapped(x - r, y);
    }
    std::copy(line.begin(), line.end(), f.v.begin() + std::size_t(y) * f.w);
  }
}

// The same running sum down each column, buffered for the same reason.
void BlurColumns(Field& f, int r) {
  std::vector<float> line(f.h);
  float scale = 1.f / float(2 * r + 1);
  for (int x = 0; x < f.w; ++x) {
    double sum = 0;
    for (int k = -r; k <= r; ++k) sum += f.wrapped(x, k);
    for (int y = 0; y < f.h; ++y) {
      line[y] = float(sum) * scale;
      sum += f.wrapped(x, y + r + 1) - f.wrapped(x, y - r);
    }
    for (int y = 0; y < f.h; ++y) f.at(x, y) = line[y];
  }
}

}  // namespace

float Field::sample(double x, double y) const {
  // Bilinear: x = 2.25 on row 0 gives 0.75 f(2, 0) + 0.25 f(3, 0); floor keeps negatives right,
  // -0.5 giving x0 = -1 and tx = 0.5.
  double fx = std::floor(x), fy = std::floor(y);
  int x0 = int(fx), y0 = int(fy);
  float tx = float(x - fx), ty = float(y - fy);
  float top = wrapped(x0, y0) * (1 - tx) + wrapped(x0 + 1, y0) * tx;
  float bottom = wrapped(x0, y0 + 1) * (1 - tx) + wrapped(x0 + 1, y0 + 1) * tx;
  return top * (1 - ty) + bottom * ty;
}

double Field::mean() const {
  double sum = 0;
  for (float value : v) sum += value;
  return v.empty() ? 0 : sum / double(v.size());
}

Field PeriodicNoise(int w, int h, int cellsX, int cellsY, PictureRandom& rng) {
  cellsX = std::max(cellsX, 1);
  cellsY = std::max(cellsY, 1);
  std::vector<double> gx(std::size_t(cellsX) * cellsY), gy(gx.size());
  for (std::size_t i = 0; i < gx.size(); ++i) {
    double a = rng.range(0, 2 * M_PI);
    gx[i] = std::cos(a);
    gy[i] = std::sin(a);
  }
  auto dot = [&](int i, int j, double dx, double dy) {
    std::size_t k = std::size_t(Wrap(j, cellsY)) * cellsX + Wrap(i, cellsX);
    return gx[k] * dx + gy[k] * dy;
  };
  Field f(w, h);
  for (int y = 0; y < h; ++y) {
    double v = (y + 0.5) * cellsY / h;
    int j = int(v);
    double fy = v - j, sy = Fade(fy);
    for (int x = 0; x < w; ++x) {
      double u = (x + 0.5) * cellsX / w;
      int i = int(u);
      double fx = u - i, sx = Fade(fx);
      // Each dot weighs a corner's gradient against the offset from that corner; eased weights
      // blend along x, then top with bottom along y.
      double top = dot(i, j, fx, fy) + sx * (dot(i + 1, j, fx - 1, fy) - dot(i, j, fx, fy));
      double bottom = dot(i, j + 1, fx, fy - 1) + sx * (dot(i + 1, j + 1, fx - 1, fy - 1) - dot(i, j + 1, fx, fy - 1));
      f.at(x, y) = float(top + sy * (bottom - top));
    }
  }
  return f;
}

Field Fractal(int w, int h, double cellW, double cellH, int octaves, double gain, PictureRandom& rng) {
  Field sum(w, h);
  double amplitude = 1;
  for (int o = 0; o < octaves; ++o) {
    // Cell counts double each octave while weights shrink by gain: w = 256, cellW = 64, three
    // octaves and gain 0.6 give 4, 8 and 16 cells at weights 1, 0.6 and 0.36. Each octave draws
    // its own angles from rng, so the octave count changes every later draw.
    int cx = std::max(1, int(std::lround(w / cellW))), cy = std::max(1, int(std::lround(h / cellH)));
    Field octave = PeriodicNoise(w, h, cx, cy, rng);
    for (std::size_t i = 0; i < sum.v.size(); ++i) sum.v[i] += float(amplitude) * octave.v[i];
    cellW /= 2;
    cellH /= 2;
    amplitude *= gain;
  }
  return sum;
}

void Blur(Field& f, int radius, int passes) {
  if (radius <= 0) return;
  for (int p = 0; p < passes; ++p) {
    BlurRows(f, radius);
    BlurColumns(f, radius);
  }
}

void Normalise(Field& f) {
  double m = f.mean(), var = 0;
  for (float value : f.v) var += (value - m) * (value - m);
  double sd = std::sqrt(var / double(f.v.size()));
  // A constant field gets sd 1 and becomes all zeros instead of dividing by zero.
  if (sd == 0) sd = 1;
  for (float& value : f.v) value = float((value - m) / sd);
}

Field Relief(const Field& height, double angle, double strength) {
  Field shade(height.w, height.h);
  double lx = std::cos(angle), ly = std::sin(angle);
  for (int y = 0; y < height.h; ++y)
    for (int x = 0; x < height.w; ++x) {
      // Central differences dotted with the light direction, negated: at angle 0, height rising by
      // 2 from x - 1 to x + 1 gives shade -2 x strength.
      double dx = height.wrapped(x + 1, y) - height.wrapped(x - 1, y);
      double dy = height.wrapped(x, y + 1) - height.wrapped(x, y - 1);
      shade.at(x, y) = float(-(dx * lx + dy * ly) * strength);
    }
  return shade;
}

void Stamp(Field& f, double x, double y, double radius, double amount, double soft) {
  double reach = radius + soft;
  int x0 = int(std::floor(x - reach)), x1 = int(std::ceil(x + reach));
  int y0 = int(std::floor(y - reach)), y1 = int(std::ceil(y + reach));
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
      // Full cover within radius - soft, none beyond radius + soft, linear between: radius 4, soft
      // 1 gives 0.5 at distance 4.
      double cover = std::clamp((reach - d) / (2 * soft), 0.0, 1.0);
      if (cover > 0) f.at(Wrap(px, f.w), Wrap(py, f.h)) += float(amount * cover);
    }
}

Raster GreyRaster(const Field& f) {
  Raster r(f.w, f.h);
  Bgr* p = r.data();
  for (float value : f.v) {
    std::uint8_t g = ToByte(value);
    *p++ = Bgr{g, g, g};
  }
  return r;
}

Raster ColourRaster(const Field& red, const Field& green, const Field& blue) {
  Raster r(red.w, red.h);
  Bgr* p = r.data();
  for (std::size_t i = 0; i < red.v.size(); ++i)
    *p++ = Bgr{ToByte(blue.v[i]), ToByte(green.v[i]), ToByte(red.v[i])};
  return r;
}

void AddScaled(Field& to, const Field& from, double k) {
  for (std::size_t i = 0; i < to.v.size(); ++i) to.v[i] += float(k * from.v[i]);
}

Field InkToGrey(const Field& ink, double k, double white, double floor) {
  Field g(ink.w, ink.h);
  for (std::size_t i = 0; i < ink.v.size(); ++i)
    g.v[i] = float(floor + (white - floor) * std::exp(-k * std::max(0.f, ink.v[i])));
  return g;
}

double FitInkToMean(const Field& ink, double white, double floor, double targetMean) {
  // Bisection over k in 0..64, relying on the mean falling as k grows, as it does when white
  // exceeds floor; 40 halvings narrow the range to 64 / 2^40, and an unreachable target leaves k
  // near an end.
  double lo = 0, hi = 64;
  for (int i = 0; i < 40; ++i) {
    double k = (lo + hi) / 2;
    (InkToGrey(ink, k, white, floor).mean() > targetMean ? lo : hi) = k;
  }
  return (lo + hi) / 2;
}

void PutCell(Raster& atlas, const Raster& cell, int col, int row) {
  // Cells sit on a grid of the given cell's size, so every cell of one atlas must share it.
  int x = col * cell.width(), y = row * cell.height();
  CopyRect(atlas, Rect{x, y, x + cell.width(), y + cell.height()}, cell,
           Rect{0, 0, cell.width(), cell.height()});
}

}  // namespace ol::gen
