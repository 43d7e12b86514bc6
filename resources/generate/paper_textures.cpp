// Ten paper grains, 256 x 256, five per row. Readers add (128 - t), so every
// tile keeps grey 128 as its mean, and a brighter value darkens the picture:
// tiles hold where pigment and shadow gather, in the valleys of the tooth and
// on the flanks turned from a light at the top left. Readers repeat a tile
// every 255 pixels (some every 256), so each grain repeats over 255 pixels
// and its last row and column repeat the first ones.
#include <algorithm>
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"
#include "resources/generate/surface.h"

namespace ol::gen {

namespace {

constexpr int kTile = 256, kPeriod = 255;
constexpr double kSkew = 0.4;

Field Noise(PictureRandom& rng, double cell, int octaves = 3, double gain = 0.55) {
  return Fractal(kPeriod, kPeriod, cell, cell, octaves, gain, rng);
}

// Fibres are not spread evenly in a sheet: cloudy patches of denser pulp
// hold a deeper tooth.
Field Formation(PictureRandom& rng) {
  Field f = Noise(rng, 24, 4, 0.6);
  for (float& v : f.v) v = float(std::clamp(0.8 + 0.4 * v, 0.4, 1.2));
  return f;
}

// Pigment and shadow of a tooth: dark valleys, shaded flanks, the depth of
// both varying over the sheet.
Field ToothShade(const Field& bumps, const Field& depth, double relief, double valley) {
  Field f = Relief(bumps, kFromTopLeft, relief);
  for (std::size_t i = 0; i < f.v.size(); ++i)
    f.v[i] = depth.v[i] * (f.v[i] + float(valley * (1 - bumps.v[i])));
  return f;
}

Field Pressed(PictureRandom& rng, double cell, double fineCell, double relief, double valley) {
  Field bumps = PaperBumps(kPeriod, kPeriod, cell, rng);
  AddScaled(bumps, PaperBumps(kPeriod, kPeriod, fineCell, rng), 0.45);
  AddScaled(bumps, Noise(rng, 1.5 * cell), 0.3);
  for (float& v : bumps.v) v /= 1.45f;
  Field f = ToothShade(bumps, Formation(rng), relief, valley);
  AddScaled(f, Noise(rng, 2, 2), 0.06);
  return f;
}

Field HotPress(PictureRandom& rng) { return Pressed(rng, 6, 3.5, 1.0, 0.45); }

Field ColdPress(PictureRandom& rng) { return Pressed(rng, 9, 5, 2.2, 0.9); }

Field Rough(PictureRandom& rng) { return Pressed(rng, 17, 8, 3.2, 1.1); }

// Close laid lines and, across them, the chain lines of the mould's wires.
Field Laid(PictureRandom& rng) {
  Field wobble = Noise(rng, 64, 3, 0.5);
  Field f = Pressed(rng, 4, 2.5, 0.8, 0.3);
  double chains[10];
  for (int c = 0; c < 10; ++c) chains[c] = (c + 0.5 + rng.range(-0.12, 0.12)) * kPeriod / 10;
  Field lines(kPeriod, kPeriod);
  for (int y = 0; y < kPeriod; ++y)
    for (int x = 0; x < kPeriod; ++x) {
      const double laid = std::sin(2 * M_PI * 60 * (y + 1.2 * wobble.at(x, y)) / kPeriod);
      double chain = 0;
      for (double cx : chains) {
        const double d = std::remainder(x + 1.5 * wobble.at(y, x) - cx, double(kPeriod));
        chain += std::exp(-d * d / 1.5);
      }
      lines.at(x, y) = float(0.5 * laid + 0.6 * chain);
    }
  AddScaled(f, Relief(lines, kFromTopLeft, 0.5), 1);
  AddScaled(f, lines, 0.25);
  return f;
}

// Plain weave of uneven threads: each thread has its own thickness and slubs
// along it, the weave drifts, and the warp and weft take turns on top.
Field Canvas(PictureRandom& rng) {
  constexpr int kThreads = 30;
  Field driftX = Noise(rng, 80, 2), driftY = Noise(rng, 80, 2);
  Field slubX = Fractal(kPeriod, kPeriod, 3, 40, 3, 0.5, rng),
        slubY = Fractal(kPeriod, kPeriod, 40, 3, 3, 0.5, rng);
  double warpThickness[kThreads], weftThickness[kThreads];
  for (int i = 0; i < kThreads; ++i)
    warpThickness[i] = rng.range(0.6, 1), weftThickness[i] = rng.range(0.6, 1);
  auto profile = [](double phase, double thickness) {
    const double d = (phase - 0.5) / (0.5 * thickness);
    return std::sqrt(std::max(0.0, 1 - d * d));
  };
  Field height(kPeriod, kPeriod);
  for (int y = 0; y < kPeriod; ++y)
    for (int x = 0; x < kPeriod; ++x) {
      const double u = (x + 1.5 * driftX.at(x, y)) * kThreads / kPeriod + kThreads;
      const double v = (y + 1.5 * driftY.at(x, y)) * kThreads / kPeriod + kThreads;
      const int i = int(u) % kThreads, j = int(v) % kThreads;
      const double fu = u - std::floor(u), fv = v - std::floor(v);
      const bool warpOver = (i + j) % 2 == 0;
      const double warp = profile(fu, warpThickness[i] * (1 + 0.25 * slubX.at(x, y))) *
                          (0.55 + (warpOver ? 0.45 : -0.45) * std::sin(M_PI * fv));
      const double weft = profile(fv, weftThickness[j] * (1 + 0.25 * slubY.at(x, y))) *
                          (0.55 + (warpOver ? -0.45 : 0.45) * std::sin(M_PI * fu));
      height.at(x, y) = float(std::max(warp, weft));
    }
  Blur(height, 1, 1);
  Field f = ToothShade(height, Formation(rng), 2.2, 0.7);
  AddScaled(f, Noise(rng, 2, 2), 0.08);
  return f;
}

// Short curved strands, some lighter and some darker than the sheet.
void AddFibres(Field& f, PictureRandom& rng, int count, double length, double radius) {
  for (int i = 0; i < count; ++i) {
    double x = rng.range(0, kPeriod), y = rng.range(0, kPeriod), a = rng.range(0, 2 * M_PI);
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
  Field f = Noise(rng, 32, 4, 0.6);
  for (float& v : f.v) v *= 0.4f;
  AddFibres(f, rng, 500, 40, 0.6);
  AddScaled(f, Pressed(rng, 5, 3, 1, 0.4), 0.5);
  return f;
}

Field Felt(PictureRandom& rng) {
  Field f = Noise(rng, 8);
  for (float& v : f.v) v *= 0.3f;
  AddFibres(f, rng, 2600, 14, 0.5);
  return f;
}

Field Crumpled(PictureRandom& rng) {
  Field height = Noise(rng, 128, 6, 0.55);
  for (float& v : height.v) v = 1.0f - std::fabs(v) * 3;
  Field f = Relief(height, kFromTopLeft, 3);
  AddScaled(f, Pressed(rng, 5, 3, 1, 0.4), 0.4);
  return f;
}

Field Mottled(PictureRandom& rng) {
  Field f = Noise(rng, 36, 5, 0.7);
  AddScaled(f, Pressed(rng, 6, 3, 1.2, 0.5), 0.8);
  AddFibres(f, rng, 60, 30, 0.5);
  return f;
}

// Grit of sanded pastel card: raised grains, each lit on its top-left side,
// and the dust between them.
Field Sanded(PictureRandom& rng) {
  Field height(kPeriod, kPeriod);
  for (int i = 0; i < 9000; ++i)
    Stamp(height, rng.range(0, kPeriod), rng.range(0, kPeriod), rng.range(0.4, 1.6), rng.range(0.3, 1), 0.8);
  Field f = Relief(height, kFromTopLeft, 1);
  AddScaled(f, height, -0.3);
  return f;
}

struct PaperKind {
  Field (*make)(PictureRandom&);
  double spread;  // standard deviation around 128
};

constexpr PaperKind kPapers[10] = {
    {HotPress, 14}, {ColdPress, 20}, {Rough, 24},    {Laid, 16},    {Canvas, 22},
    {Fibrous, 16},  {Felt, 16},      {Crumpled, 22}, {Mottled, 18}, {Sanded, 20},
};

}  // namespace

Raster MakePaperTextures() {
  Raster atlas(5 * kTile, 2 * kTile);
  for (int n = 0; n < 10; ++n) {
    PictureRandom rng(0x9A9E5000 + n);
    Field f = kPapers[n].make(rng);
    // A lone outlier would mark every repeat of the tile: soften the tails.
    // Then skew toward the valleys: narrow, deep darkening over a sheet a
    // little lighter than the mean, which a dark picture clips away, as paint
    // fills the tooth.
    Normalise(f);
    for (float& v : f.v) v = float(std::exp(kSkew * 2.2 * std::tanh(v / 2.2)));
    Spread(f, 128, kPapers[n].spread);
    PutCell(atlas, GreyRaster(RepeatTo(f, kTile, kTile)), n % 5, n / 5);
  }
  return atlas;
}

}  // namespace ol::gen
