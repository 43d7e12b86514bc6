// A strip of 512 x 166 horizontal pencil strokes, dense at the left and
// sparse at the right. The reader takes the grey at column 2 L for a pixel
// of luminance L and adds the difference, so each column's mean grey is
// half its index: the strokes carry texture, not a change of tone.
#include <algorithm>
#include <cmath>

#include "resources/generate/graphite.h"
#include "resources/generate/generators.h"

namespace ol::gen {

namespace {

constexpr int kW = 512, kH = 166;

// Strokes fall more often toward the dark end.
double StrokeX(PictureRandom& rng) {
  for (;;) {
    double x = rng.range(0, kW);
    if (rng.unit() < 0.08 + (1 - x / kW)) return x;
  }
}

Field StrokeInk(PictureRandom& rng) {
  Field ink(kW, kH);
  for (int i = 0; i < 2600; ++i) {
    double length = rng.range(40, 130);
    PencilStroke s{StrokeX(rng) - length / 2, rng.range(0, kH), rng.gauss() * 0.03, length,
                   rng.range(0.6, 1.2), rng.range(0.4, 1.0), rng.range(-0.06, 0.06)};
    DrawPencilStroke(ink, s);
  }
  for (float& v : ink.v) v += 0.03f;
  MultiplyBy(ink, PaperTooth(kW, kH, 0.55, rng));
  return ink;
}

double ColumnGrey(const Field& ink, int x, double k) {
  double sum = 0;
  for (int y = 0; y < kH; ++y) sum += 255 * std::exp(-k * ink.at(x, y));
  return sum / kH;
}

}  // namespace

Raster MakePencilStrip() {
  PictureRandom rng(0x57819);
  Field ink = StrokeInk(rng);
  Field grey(kW, kH);
  for (int x = 0; x < kW; ++x) {
    double target = std::clamp(x / 2.0, 10.0, 254.0), lo = 0, hi = 200;
    for (int i = 0; i < 40; ++i) {
      double k = (lo + hi) / 2;
      (ColumnGrey(ink, x, k) > target ? lo : hi) = k;
    }
    for (int y = 0; y < kH; ++y) grey.at(x, y) = float(255 * std::exp(-(lo + hi) / 2 * ink.at(x, y)));
  }
  return GreyRaster(grey);
}

}  // namespace ol::gen
