// The two 1024 x 768 paint textures: watercolour paper and impasto relief.
// Readers take the red channel's difference from its mean, wrapping every
// 1023 x 767 pixels, so both are grey around a middle level and repeat
// without a seam.
#include <algorithm>
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"
#include "resources/generate/tip_shape.h"

namespace ol::gen {

namespace {

constexpr int kW = 1024, kH = 768;

Raster GreyAround(Field f, double level, double spread) {
  Normalise(f);
  for (float& v : f.v) v = float(level + spread * v);
  return GreyRaster(f);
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

Raster MakeWatercolourTexture() {
  PictureRandom rng(0x3A7E5C);
  Field tooth = Fractal(kW, kH, 28, 28, 4, 0.5, rng);
  Field f = Relief(tooth, 2.4, 4);
  AddScaled(f, tooth, 0.5);
  AddScaled(f, Fractal(kW, kH, 256, 256, 4, 0.5, rng), 0.5);
  AddScaled(f, Fractal(kW, kH, 3, 3, 2, 0.5, rng), 0.25);
  return GreyAround(std::move(f), 170, 22);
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
