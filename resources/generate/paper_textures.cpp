// Ten paper grains, 256 x 256, five per row. Readers add (128 - t), so every
// tile keeps grey 128 as its mean; each tile repeats without a seam.
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"

namespace ol::gen {

namespace {

constexpr int kTile = 256;

Field Grain(PictureRandom& rng, double cell) { return Fractal(kTile, kTile, cell, cell, 4, 0.55, rng); }

Field FineGrain(PictureRandom& rng) {
  Field f = Relief(Fractal(kTile, kTile, 16, 16, 4, 0.6, rng), 2.4, 4);
  AddScaled(f, Grain(rng, 4), 0.5);
  return f;
}

Field ColdPress(PictureRandom& rng) {
  Field height = Fractal(kTile, kTile, 32, 32, 5, 0.5, rng);
  Field f = Relief(height, 2.4, 5);
  AddScaled(f, height, 0.6);
  AddScaled(f, Grain(rng, 4), 0.15);
  return f;
}

Field Rough(PictureRandom& rng) {
  Field height = Fractal(kTile, kTile, 64, 64, 5, 0.55, rng);
  for (float& v : height.v) v = -std::fabs(v);
  Field f = Relief(height, 2.4, 6);
  AddScaled(f, height, 0.8);
  AddScaled(f, Grain(rng, 4), 0.1);
  return f;
}

Field Laid(PictureRandom& rng) {
  Field wobble = Fractal(kTile, kTile, 64, 64, 3, 0.5, rng);
  Field f = Grain(rng, 8);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      double laid = std::sin(2 * M_PI * (y + 1.5 * wobble.at(x, y)) / 4.0);
      double chain = std::exp(-std::pow(std::fmod(x + 2.0 * wobble.at(y, x) + 256, 32.0) - 16, 2) / 3.0);
      f.at(x, y) += float(0.45 * laid + 0.5 * chain);
    }
  return f;
}

Field Canvas(PictureRandom& rng) {
  Field thickness = Fractal(kTile, kTile, 32, 32, 3, 0.6, rng);
  Field f(kTile, kTile);
  for (int y = 0; y < kTile; ++y)
    for (int x = 0; x < kTile; ++x) {
      double u = std::fmod(x, 8.0) / 8.0, v = std::fmod(y, 8.0) / 8.0;
      bool warpOver = ((x / 8) + (y / 8)) % 2 == 0;
      double warp = std::sin(M_PI * u), weft = std::sin(M_PI * v);
      double along = warpOver ? std::sin(M_PI * v) : std::sin(M_PI * u);
      f.at(x, y) = float((warpOver ? warp : weft) * (0.6 + 0.4 * along) + 0.3 * thickness.at(x, y));
    }
  AddScaled(f, Grain(rng, 4), 0.08);
  return f;
}

// Short curved strands, some lighter and some darker than the sheet.
void AddFibres(Field& f, PictureRandom& rng, int count, double length, double radius) {
  for (int i = 0; i < count; ++i) {
    double x = rng.range(0, kTile), y = rng.range(0, kTile), a = rng.range(0, 2 * M_PI);
    double turn = rng.range(-0.05, 0.05), amount = rng.range(-1, 1) * 0.8;
    int steps = int(length * rng.range(0.4, 1.2));
    for (int s = 0; s < steps; ++s) {
      Stamp(f, x, y, radius, amount * 0.3, 0.7);
      x += std::cos(a) * 0.7;
      y += std::sin(a) * 0.7;
      a += turn + rng.range(-0.08, 0.08);
    }
  }
}

Field Fibrous(PictureRandom& rng) {
  Field f = Fractal(kTile, kTile, 32, 32, 4, 0.6, rng);
  for (float& v : f.v) v *= 0.4f;
  AddFibres(f, rng, 500, 40, 0.6);
  AddScaled(f, Grain(rng, 4), 0.2);
  return f;
}

Field Felt(PictureRandom& rng) {
  Field f = Grain(rng, 8);
  for (float& v : f.v) v *= 0.3f;
  AddFibres(f, rng, 2600, 14, 0.5);
  return f;
}

Field Crumpled(PictureRandom& rng) {
  Field height = Fractal(kTile, kTile, 128, 128, 6, 0.55, rng);
  for (float& v : height.v) v = 1.0f - std::fabs(v) * 3;
  Field f = Relief(height, 2.4, 3);
  AddScaled(f, Grain(rng, 4), 0.15);
  return f;
}

Field Mottled(PictureRandom& rng) {
  Field f = Fractal(kTile, kTile, 64, 64, 6, 0.7, rng);
  AddScaled(f, Grain(rng, 4), 0.4);
  AddFibres(f, rng, 60, 30, 0.5);
  return f;
}

Field Sanded(PictureRandom& rng) {
  Field height(kTile, kTile);
  for (int i = 0; i < 9000; ++i)
    Stamp(height, rng.range(0, kTile), rng.range(0, kTile), rng.range(0.4, 1.6), rng.range(0.3, 1), 0.8);
  Field f = Relief(height, 2.4, 1);
  AddScaled(f, height, 0.3);
  return f;
}

struct PaperKind {
  Field (*make)(PictureRandom&);
  double spread;  // standard deviation around 128
};

constexpr PaperKind kPapers[10] = {
    {FineGrain, 14}, {ColdPress, 20}, {Rough, 24}, {Laid, 16}, {Canvas, 22},
    {Fibrous, 16},   {Felt, 16},      {Crumpled, 22}, {Mottled, 18}, {Sanded, 20},
};

}  // namespace

Raster MakePaperTextures() {
  Raster atlas(5 * kTile, 2 * kTile);
  for (int n = 0; n < 10; ++n) {
    PictureRandom rng(0x9A9E5000 + n);
    Field f = kPapers[n].make(rng);
    Normalise(f);
    for (float& v : f.v) v = float(128 + kPapers[n].spread * v);
    PutCell(atlas, GreyRaster(f), n % 5, n / 5);
  }
  return atlas;
}

}  // namespace ol::gen
