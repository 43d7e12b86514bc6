// Ten graphite shadings of 256 x 205, five per row, from the darkest (tone
// 0) to the lightest (tone 9). Readers mix the two tiles nearest a pixel's
// tone, so the means rise evenly, and each darker tile keeps the strokes of
// the lighter ones and adds a layer of its own, as a hand builds a tone:
// light strokes in one direction first, then layers that cross them, laid
// harder. Strokes come in groups of parallel hatching, each group at its
// own angle and length. Each tile repeats without a seam.
#include <algorithm>
#include <array>
#include <cmath>

#include "resources/generate/generators.h"
#include "resources/generate/graphite.h"

namespace ol::gen {

namespace {

constexpr int kW = 256, kH = 205;
constexpr double kPaper = 248, kGraphite = 34;

struct Layer {
  double degrees;  // main direction of its groups
  int groups;
  double minLength, maxLength;  // of a group's strokes
  double minPressure, maxPressure;
};

// Layer n is first laid in tone n.
constexpr std::array<Layer, 10> kLayers{{
    {45, 70, 60, 150, 0.95, 1.25},
    {80, 36, 70, 170, 0.8, 1.05},
    {-55, 23, 70, 180, 0.7, 0.95},
    {10, 17, 80, 190, 0.6, 0.9},
    {-25, 16, 80, 190, 0.55, 0.85},
    {62, 15, 80, 190, 0.5, 0.8},
    {-40, 14, 90, 200, 0.45, 0.75},
    {24, 13, 90, 200, 0.4, 0.7},
    {52, 11, 90, 200, 0.35, 0.65},
    {36, 15, 80, 190, 0.3, 0.6},
}};

// A patch of parallel strokes side by side around (cx, cy), their ends a
// little staggered.
void HatchGroup(Field& graphite, const Field& tooth, const Layer& layer, double cx, double cy,
                PictureRandom& rng) {
  double angle = -(layer.degrees + rng.gauss() * 9) * M_PI / 180;
  double tx = std::cos(angle), ty = std::sin(angle), nx = -ty, ny = tx;
  double length = rng.range(layer.minLength, layer.maxLength),
         pressure = rng.range(layer.minPressure, layer.maxPressure);
  int strokes = 4 + rng.below(7);
  double step = 3.5, x = cx - tx * length / 2 - nx * step * strokes / 2,
         y = cy - ty * length / 2 - ny * step * strokes / 2;
  for (int i = 0; i < strokes; ++i) {
    double radius = rng.range(2.0, 3.0), lead = length * rng.range(0.8, 1.15),
           shift = rng.gauss() * 0.08 * length;
    PencilStroke s{x + tx * shift,
                   y + ty * shift,
                   angle + rng.gauss() * 0.025,
                   lead,
                   radius,
                   pressure * rng.range(0.85, 1.1),
                   rng.gauss() * 1.5,
                   rng.range(0.25, 0.5)};
    DrawPencilStroke(graphite, tooth, s);
    step = radius * rng.range(2.1, 2.9);
    x += nx * step;
    y += ny * step;
  }
}

// Each group goes where the graphite is thinnest among a few places tried,
// as a hand fills the gaps, so that a layer covers the tile evenly.
void HatchLayer(Field& graphite, const Field& tooth, const Layer& layer, PictureRandom& rng) {
  Field near(kW, kH);
  for (int g = 0; g < layer.groups; ++g) {
    if (g % 8 == 0) {
      near = graphite;
      Blur(near, 6);
    }
    double bestX = 0, bestY = 0, best = 1e30;
    for (int tries = 0; tries < 6; ++tries) {
      double x = rng.range(0, kW), y = rng.range(0, kH), there = near.sample(x, y);
      if (there < best) best = there, bestX = x, bestY = y;
    }
    HatchGroup(graphite, tooth, layer, bestX, bestY, rng);
    Stamp(near, bestX, bestY, 20, 1e3);  // taken until the next look
  }
}

// Where groups happened to pile up or leave a gap, the tile would show a
// blotch at every repeat: the graphite is evened out over about 40 pixels.
Field EvenedOut(const Field& graphite) {
  Field local = graphite;
  Blur(local, 12);
  double mean = graphite.mean();
  Field even = graphite;
  for (std::size_t i = 0; i < even.v.size(); ++i)
    even.v[i] *= float(std::pow(mean / (local.v[i] + 0.05 * mean), 0.85));
  return even;
}

}  // namespace

Raster MakePencilTones() {
  Raster atlas(5 * kW, 2 * kH);
  PictureRandom rng(0x6E4C11);
  Field tooth = PaperTooth(kW, kH, 2.5, 2.5, rng), graphite(kW, kH);
  for (int tone = 9; tone >= 0; --tone) {
    HatchLayer(graphite, tooth, kLayers[tone], rng);
    double target = 40 + tone * (235.0 - 40) / 9;
    Field even = EvenedOut(graphite);
    double k = FitInkToMean(even, kPaper, kGraphite, target);
    PutCell(atlas, GreyRaster(InkToGrey(even, k, kPaper, kGraphite)), tone % 5, tone / 5);
  }
  return atlas;
}

}  // namespace ol::gen
