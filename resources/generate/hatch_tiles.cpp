// Nine ink hatchings of 100 x 200, three per row, tile 0 the darkest: one
// direction of lines for the light tiles, then crossings at two, three and
// four angles. Lines are periodic in the tile, so the hatching repeats
// every 100 pixels across and 200 down.
#include <algorithm>
#include <cmath>
#include <array>
#include <vector>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"

namespace ol::gen {

namespace {

constexpr int kW = 100, kH = 200;
constexpr double kPaper = 250, kInk = 12;

// Lines of constant p x / 100 + q y / 200: whole numbers keep them periodic.
struct LineFamily {
  int p, q;
};

struct HatchLayer {
  LineFamily family;
  Field wobble, pressure;
};

constexpr std::array<std::array<LineFamily, 4>, 9> kTiles{{
    {{{16, 30}, {15, -29}, {0, 48}, {24, 0}}},
    {{{14, 26}, {13, -25}, {0, 40}, {20, 0}}},
    {{{13, 24}, {12, -23}, {0, 36}}},
    {{{11, 20}, {10, -19}, {0, 30}}},
    {{{11, 20}, {10, -19}}},
    {{{8, 15}, {7, -14}}},
    {{{11, 20}}},
    {{{8, 15}}},
    {{{6, 11}}},
}};

// Ink coverage 0..1 of one layer at a pixel for lines of the given width.
double Coverage(const HatchLayer& layer, int x, int y, double width) {
  double nx = layer.family.p / double(kW), ny = layer.family.q / double(kH);
  double phase = nx * x + ny * y + layer.wobble.at(x, y);
  double dist = std::fabs(phase - std::round(phase)) / std::hypot(nx, ny);
  double half = width * std::clamp(0.85 + 0.3 * layer.pressure.at(x, y), 0.5, 1.2) / 2;
  return std::clamp(half + 0.5 - dist, 0.0, 1.0);
}

Field Hatching(const std::vector<HatchLayer>& layers, const Field& grain, double width) {
  Field grey(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      double paper = 1;
      for (const HatchLayer& layer : layers) paper *= 1 - Coverage(layer, x, y, width);
      grey.at(x, y) = float(kInk + (kPaper - kInk) * paper + grain.at(x, y));
    }
  return grey;
}

Raster HatchTile(int k, PictureRandom& rng) {
  std::vector<HatchLayer> layers;
  for (LineFamily family : kTiles[k]) {
    if (family.p == 0 && family.q == 0) continue;
    Field wobble = Fractal(kW, kH, 50, 50, 3, 0.5, rng);
    for (float& v : wobble.v) v *= 0.12f;
    layers.push_back({family, std::move(wobble), Fractal(kW, kH, 12, 12, 3, 0.6, rng)});
  }
  Field grain = Fractal(kW, kH, 4, 4, 2, 0.5, rng);
  for (float& v : grain.v) v *= 6;
  double target = 30 + 23.0 * k, lo = 0.2, hi = 12;
  for (int i = 0; i < 30; ++i) {
    double width = (lo + hi) / 2;
    (Hatching(layers, grain, width).mean() > target ? lo : hi) = width;
  }
  return GreyRaster(Hatching(layers, grain, (lo + hi) / 2));
}

}  // namespace

Raster MakeHatchTiles() {
  Raster atlas(3 * kW, 3 * kH);
  PictureRandom rng(0x4A7C4);
  for (int k = 0; k < 9; ++k) PutCell(atlas, HatchTile(k, rng), k % 3, k / 3);
  return atlas;
}

}  // namespace ol::gen
