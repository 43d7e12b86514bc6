// The two 1024 x 768 paint textures: watercolour paper and impasto relief.
// Readers add the red channel's difference from its mean, so a brighter value
// darkens the painting: the textures hold where pigment gathers and where the
// relief turns from a light at the top left. Readers wrap every 1023 x 767
// pixels, so both repeat over that and their last column and row repeat the
// first ones.
#include <algorithm>
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"
#include "resources/generate/surface.h"
#include "resources/generate/tip_shape.h"

namespace ol::gen {

namespace {

constexpr int kW = 1024, kH = 768, kPeriodX = kW - 1, kPeriodY = kH - 1;
constexpr double kFromTopLeft = M_PI / 4;

Raster GreyAround(Field f, double level, double spread) {
  Spread(f, level, spread);
  return GreyRaster(RepeatTo(f, kW, kH));
}

Field Noise(PictureRandom& rng, double cell, int octaves, double gain) {
  return Fractal(kPeriodX, kPeriodY, cell, cell, octaves, gain, rng);
}

// Pigment of a wash that dried where it lay: even inside, carried by the
// drying to its ragged edge, where it leaves a dark line with a paler band
// behind it.
void AddWash(Field& pigment, const Field& wet, double level, double amount) {
  const Field depth = DepthInside(wet, level);
  for (std::size_t i = 0; i < pigment.v.size(); ++i) {
    const double d = depth.v[i];
    if (d < -1) continue;
    const double inside = std::clamp(d + 0.5, 0.0, 1.0);
    const double rim = std::exp(-std::max(d, 0.0) / 1.6), drained = std::exp(-std::max(d, 0.0) / 10);
    pigment.v[i] += float(amount * inside * (0.4 + 2.4 * rim - 0.3 * drained));
  }
}

// A backrun: water crept into a drying wash and pushed its pigment out into
// a cauliflower edge around a pale middle.
void AddBloom(Field& pigment, const Field& edge, double cx, double cy, double radius, double amount) {
  const double reach = radius * 1.6;
  for (int y = int(cy - reach); y <= int(cy + reach); ++y)
    for (int x = int(cx - reach); x <= int(cx + reach); ++x) {
      const int wx = Wrap(x, pigment.w), wy = Wrap(y, pigment.h);
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius + 0.35 * edge.at(wx, wy);
      if (d > 1.3) continue;
      const double pale = d < 1 ? -0.6 * (1 - d * d) : 0;
      const double rim = std::exp(-std::pow((d - 1) * radius / 1.8, 2));
      pigment.at(wx, wy) += float(amount * (pale + 1.6 * rim));
    }
}

// One loaded stroke pressed into the paint: it replaces what lay under it,
// with bristle ridges along it and paint pushed up at its rim.
void PressStroke(Field& height, const TipShape& s, const Field& bristles, double thickness) {
  double reach = s.length / 2 + s.width;
  for (int y = int(s.cy - reach); y <= int(s.cy + reach); ++y)
    for (int x = int(s.cx - reach); x <= int(s.cx + reach); ++x) {
      TipPoint p = LocateInTip(s, x + 0.5, y + 0.5);
      if (p.inside <= 0) continue;
      float& h = height.at(Wrap(x, kW), Wrap(y, kH));
      double ridge = bristles.sample(p.u * 60 + 512, p.v * 30 + 384);
      double rim = std::exp(-std::pow((1 - std::fabs(p.v)) / 0.15, 2));
      double top = thickness * (1 + 0.8 * ridge + 0.6 * rim - 0.3 * p.u);
      h = float(h * (1 - p.inside) + top * p.inside);
    }
}

}  // namespace

// Cold-pressed paper under dried washes: pigment settles in the valleys of
// the tooth and granulates there, washes dry with dark edges, and a few
// backruns bloom.
Raster MakeWatercolourTexture() {
  PictureRandom rng(0x3A7E5C);
  Field bumps = PaperBumps(kPeriodX, kPeriodY, 10, rng);
  AddScaled(bumps, PaperBumps(kPeriodX, kPeriodY, 5, rng), 0.4);
  for (float& v : bumps.v) v /= 1.4f;
  Field wash(kPeriodX, kPeriodY);
  const Field wet = Noise(rng, 420, 6, 0.55);
  for (double level : {-0.25, 0.3}) AddWash(wash, wet, level, 0.35);
  const Field edge = Noise(rng, 24, 4, 0.6);
  for (int i = 0; i < 22; ++i)
    AddBloom(wash, edge, rng.range(0, kPeriodX), rng.range(0, kPeriodY), rng.range(14, 55),
             rng.range(0.4, 0.8));
  const Field grit = Noise(rng, 2.5, 2, 0.5);
  Field f = Relief(bumps, kFromTopLeft, 0.8);
  for (std::size_t i = 0; i < f.v.size(); ++i) {
    const double valley = 1 - bumps.v[i], load = 1 + std::max(0.f, wash.v[i]);
    const double granules = std::pow(std::max(0.f, grit.v[i]), 1.5) * (0.3 + valley);
    f.v[i] += float(load * (0.7 * valley + 0.9 * granules) + wash.v[i]);
  }
  return GreyAround(std::move(f), 160, 22);
}

Raster MakeImpastoTexture() {
  PictureRandom rng(0x1A9A57);
  Field flow = Fractal(kW, kH, 400, 400, 3, 0.5, rng);
  Field bristles = Fractal(kW, kH, 128, 3, 3, 0.6, rng);
  Field height(kW, kH);
  for (int i = 0; i < 800; ++i) {
    double x = rng.range(0, kW), y = rng.range(0, kH);
    double angle = flow.at(int(x), int(y)) * 4 + rng.gauss() * 0.3;
    TipShape s{x, y, rng.range(60, 150), rng.range(20, 38), angle, rng.range(-6, 6), 3, 0.3, 0.1, 2.5};
    PressStroke(height, s, bristles, rng.range(0.6, 1.4));
  }
  Field f = Relief(height, 2.4, 1);
  AddScaled(f, Fractal(kW, kH, 4, 4, 2, 0.5, rng), 0.05);
  return GreyAround(std::move(f), 150, 26);
}

}  // namespace ol::gen
