// Ten graphite shadings of 256 x 205, five per row, from the darkest (tone
// 0) to the lightest (tone 9). Readers mix the two tiles nearest a pixel's
// tone, so the means rise evenly; each tile repeats without a seam.
#include <cmath>

#include "resources/generate/graphite.h"
#include "resources/generate/generators.h"

namespace ol::gen {

namespace {

constexpr int kW = 256, kH = 205;
constexpr double kPaper = 248, kGraphite = 34;

// Strokes at a main angle, crossed at a second for the middle tones and a
// third for the darkest.
void ShadeLayer(Field& ink, PictureRandom& rng, double angle, int strokes) {
  for (int i = 0; i < strokes; ++i) {
    PencilStroke s{rng.range(0, kW), rng.range(0, kH), angle + rng.gauss() * 0.06,
                   rng.range(50, 140),  rng.range(0.7, 1.3), rng.range(0.5, 1.0), rng.range(-0.15, 0.15)};
    DrawPencilStroke(ink, s);
  }
}

Raster ToneTile(int tone, PictureRandom& rng) {
  Field ink(kW, kH);
  int darkness = 10 - tone;
  ShadeLayer(ink, rng, -0.62, 300 + 40 * darkness);
  if (tone <= 6) ShadeLayer(ink, rng, 0.45, 60 * (darkness - 3));
  if (tone <= 2) ShadeLayer(ink, rng, 1.35, 80 * (darkness - 7));
  MultiplyBy(ink, PaperTooth(kW, kH, 0.85, rng));
  double target = 40 + tone * (235.0 - 40) / 9;
  return GreyRaster(InkToGrey(ink, FitInkToMean(ink, kPaper, kGraphite, target), kPaper, kGraphite));
}

}  // namespace

Raster MakePencilTones() {
  Raster atlas(5 * kW, 2 * kH);
  PictureRandom rng(0x6E4C11);
  for (int tone = 0; tone < 10; ++tone) PutCell(atlas, ToneTile(tone, rng), tone % 5, tone / 5);
  return atlas;
}

}  // namespace ol::gen
