// Aged paper of 1452 x 1032: mottled cream with fibres, foxing spots, tide
// marks of old water stains and a few creases. The reader stains a photo by
// (190 - red), so the sheet's red stays near 200 and its marks are darker.
// Large pictures repeat the sheet one pixel short of its size, so it is
// drawn over that period and its last column and row repeat the first ones.
#include <algorithm>
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"
#include "resources/generate/surface.h"

namespace ol::gen {

namespace {

constexpr int kPeriodX = 1451, kPeriodY = 1031;

// Visits the wrapped pixels within `reach` of (cx, cy) with their offsets.
template <class F>
void AroundPoint(Field& f, double cx, double cy, double reach, F&& visit) {
  for (int y = int(cy - reach); y <= int(cy + reach); ++y)
    for (int x = int(cx - reach); x <= int(cx + reach); ++x)
      visit(f.at(Wrap(x, f.w), Wrap(y, f.h)), x + 0.5 - cx, y + 0.5 - cy);
}

void AddFoxing(Field& dark, PictureRandom& rng) {
  for (int cluster = 0; cluster < 26; ++cluster) {
    double cx = rng.range(0, kPeriodX), cy = rng.range(0, kPeriodY);
    int spots = 1 + rng.below(9);
    for (int i = 0; i < spots; ++i) {
      double x = cx + rng.gauss() * 30, y = cy + rng.gauss() * 30;
      double r = rng.range(0.8, 5.5), depth = rng.range(18, 60);
      AroundPoint(dark, x, y, r * 3, [&](float& v, double dx, double dy) {
        double d = std::hypot(dx, dy) / r;
        v += float(depth * (std::exp(-d * d * 2) + 0.25 * std::exp(-d * d / 3)));
      });
    }
  }
}

void AddTideMarks(Field& dark, const Field& edge, PictureRandom& rng) {
  for (int i = 0; i < 5; ++i) {
    double cx = rng.range(0, kPeriodX), cy = rng.range(0, kPeriodY), r = rng.range(70, 220);
    double depth = rng.range(10, 22);
    AroundPoint(dark, cx, cy, r * 1.5, [&](float& v, double dx, double dy) {
      int x = Wrap(int(cx + dx), kPeriodX), y = Wrap(int(cy + dy), kPeriodY);
      double d = std::hypot(dx, dy) / r + 0.35 * edge.at(x, y);
      if (d < 1) v += float(depth * 0.3 * (0.6 + 0.4 * d));
      v += float(depth * std::exp(-std::pow((d - 1) / 0.025, 2)));
    });
  }
}

void AddCreases(Field& dark, PictureRandom& rng) {
  for (int i = 0; i < 3; ++i) {
    double x = rng.range(0, kPeriodX), y = rng.range(0, kPeriodY), a = rng.range(0, M_PI);
    for (int s = 0; s < 1400; ++s) {
      Stamp(dark, x, y, 0.7, 6, 0.8);
      Stamp(dark, x - std::sin(a) * 1.6, y + std::cos(a) * 1.6, 0.8, -3, 0.8);
      x += std::cos(a);
      y += std::sin(a);
      a += rng.range(-0.01, 0.01);
    }
  }
}

}  // namespace

Raster MakeOldPaper() {
  PictureRandom rng(0x01DA9E5);
  Field dark = Fractal(kPeriodX, kPeriodY, 360, 360, 7, 0.55, rng);
  for (float& v : dark.v) v *= 22;
  Field fibres = Fractal(kPeriodX, kPeriodY, 12, 3, 3, 0.5, rng);
  for (std::size_t i = 0; i < dark.v.size(); ++i) dark.v[i] += 5 * fibres.v[i];
  AddTideMarks(dark, Fractal(kPeriodX, kPeriodY, 120, 120, 3, 0.5, rng), rng);
  AddFoxing(dark, rng);
  AddCreases(dark, rng);
  Field red(kPeriodX, kPeriodY), green(kPeriodX, kPeriodY), blue(kPeriodX, kPeriodY);
  for (std::size_t i = 0; i < dark.v.size(); ++i) {
    double d = dark.v[i];
    red.v[i] = float(206 - d);
    green.v[i] = float(190 - 1.15 * d);
    blue.v[i] = float(152 - 1.35 * d);
  }
  return ColourRaster(RepeatTo(red, kPeriodX + 1, kPeriodY + 1), RepeatTo(green, kPeriodX + 1, kPeriodY + 1),
                      RepeatTo(blue, kPeriodX + 1, kPeriodY + 1));
}

}  // namespace ol::gen
