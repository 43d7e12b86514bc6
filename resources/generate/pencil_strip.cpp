// A strip of 512 x 166 horizontal pencil strokes, dense at the left and
// sparse at the right. The reader takes the grey at column 2 L for a pixel
// of luminance L and adds the difference, so each column's mean grey is
// half its index: the strokes carry texture, not a change of tone.
#include <algorithm>
#include <cmath>

#include "resources/generate/generators.h"
#include "resources/generate/graphite.h"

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

// Most strokes run along the strip, a few at a slant; the lead presses
// harder toward the dark end. The reader walks along the rows, so the
// tooth is drawn out along them, as the sliding lead drags the graphite.
Field StrokeInk(PictureRandom& rng) {
  Field tooth = PaperTooth(kW, kH, 16, 2.5, rng), ink(kW, kH, 0.03f);
  for (int i = 0; i < 2600; ++i) {
    double length = rng.range(40, 130), x = StrokeX(rng);
    double slant = rng.unit() < 0.15 ? rng.gauss() * 0.35 : rng.gauss() * 0.04;
    double pressure = std::clamp(0.4 + 0.55 * (1 - x / kW) + rng.gauss() * 0.08, 0.25, 1.0);
    PencilStroke s{x - length / 2,    rng.range(0, kH),    slant, length, rng.range(1.1, 1.9), pressure,
                   rng.gauss() * 1.2, rng.range(0.25, 0.5)};
    DrawPencilStroke(ink, tooth, s);
  }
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
