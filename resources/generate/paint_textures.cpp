// The two 1024 x 768 paint textures: watercolour paper and impasto relief.
// Readers add the red channel's difference from its mean, so a brighter value
// darkens the painting: the textures hold where pigment gathers and where the
// relief turns from a light at the top left. Readers wrap every 1023 x 767
// pixels, so both repeat over that and their last column and row repeat the
// first ones.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"
#include "resources/generate/surface.h"
#include "resources/generate/tip_shape.h"

namespace ol::gen {

namespace {

constexpr int kW = 1024, kH = 768, kPeriodX = kW - 1, kPeriodY = kH - 1;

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
    const double rim = std::exp(-std::max(d, 0.0) / 2.5), drained = std::exp(-std::max(d, 0.0) / 10);
    pigment.v[i] += float(amount * inside * (0.4 + 1.5 * rim - 0.3 * drained));
  }
}

// A backrun: water crept into a drying wash and pushed its pigment out into
// a cauliflower edge around a pale middle.
void AddBloom(Field& pigment, const Field& edge, double cx, double cy, double radius, double amount) {
  const double reach = radius * 1.6;
  for (int y = int(cy - reach); y <= int(cy + reach); ++y)
    for (int x = int(cx - reach); x <= int(cx + reach); ++x) {
      const int wx = Wrap(x, pigment.w), wy = Wrap(y, pigment.h);
      const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy) / radius + 0.5 * edge.at(wx, wy);
      if (d > 1.3) continue;
      const double pale = d < 1 ? -0.6 * (1 - d * d) : 0;
      const double rim = std::exp(-std::pow((d - 1) * radius / 1.8, 2));
      pigment.at(wx, wy) += float(amount * (pale + rim));
    }
}

// One loaded stroke pressed into the paint: it replaces what lay under it,
// with grooves of its bristles along it, paint pushed up at its sides, a
// blob where the brush landed and a lip where it lifted.
void PressStroke(Field& height, const TipShape& s, const Field& bristles, double thickness) {
  const double reach = s.length / 2 + s.width;
  const double grooves = s.width / 3;  // bristle field pixels across the stroke
  for (int y = int(s.cy - reach); y <= int(s.cy + reach); ++y)
    for (int x = int(s.cx - reach); x <= int(s.cx + reach); ++x) {
      const TipPoint p = LocateInTip(s, x + 0.5, y + 0.5);
      if (p.inside <= 0) continue;
      float& h = height.at(Wrap(x, kPeriodX), Wrap(y, kPeriodY));
      const double ridge = bristles.sample(p.u * 60 + 512, p.v * grooves + 384);
      const double side = std::exp(-std::pow((1 - std::fabs(p.v)) / 0.15, 2));
      const double blob = std::exp(-std::pow((p.u + 0.75) / 0.2, 2));
      const double lip = std::exp(-std::pow((p.u - 0.8) / 0.1, 2));
      const double top = thickness * (1 + 0.8 * ridge + 0.6 * side + 0.4 * blob + 1.1 * lip - 0.3 * p.u);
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
  for (int i = 0; i < 14; ++i)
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

// The canvas where the paint lies thin: threads of about 8 pixels, woven
// over and under.
Field CanvasWeave() {
  Field weave(kPeriodX, kPeriodY);
  for (int y = 0; y < kPeriodY; ++y)
    for (int x = 0; x < kPeriodX; ++x) {
      const double u = 2 * M_PI * 124 * x / kPeriodX, v = 2 * M_PI * 93 * y / kPeriodY;
      weave.at(x, y) = float(0.12 * (std::sin(u) * std::sin(v / 2) + std::sin(v) * std::cos(u / 2)));
    }
  return weave;
}

// Thick oil strokes following a slow flow, broad in some places and fine in
// others, the large ones laid first; lit from the top left.
Raster MakeImpastoTexture() {
  PictureRandom rng(0x1A9A57);
  const Field flow = Noise(rng, 400, 3, 0.5), breadth = Noise(rng, 350, 2, 0.5);
  const Field bristles = Fractal(kPeriodX, kPeriodY, 128, 3, 3, 0.6, rng);
  std::vector<std::pair<TipShape, double>> strokes;
  for (int i = 0; i < 750; ++i) {
    const double x = rng.range(0, kPeriodX), y = rng.range(0, kPeriodY);
    const double angle = flow.at(int(x), int(y)) * 4 + rng.gauss() * 0.3;
    const double size = 1.2 * std::exp(1.1 * breadth.at(int(x), int(y))) * rng.range(0.7, 1.3);
    const TipShape s{
        x,   y,  size * rng.range(70, 130), size * rng.range(20, 32), angle, size * rng.range(-6, 6), 3, 0.3,
        0.1, 2.5};
    strokes.emplace_back(s, rng.range(0.6, 1.4));
  }
  std::stable_sort(strokes.begin(), strokes.end(),
                   [](const auto& a, const auto& b) { return a.first.width > b.first.width; });
  Field height = CanvasWeave();
  for (const auto& [shape, thickness] : strokes) PressStroke(height, shape, bristles, thickness);
  Field f = Relief(height, kFromTopLeft, 1);
  AddScaled(f, Noise(rng, 4, 2, 0.5), 0.05);
  return GreyAround(std::move(f), 150, 26);
}

}  // namespace ol::gen
