// Bristle brush tips: the 40-cell atlas of 250 x 250 tips (five per row) and
// the 64 x 64 default custom brush. Readers take the red channel: 0 is full
// paint, 245 and above lies outside the stroke. Every tip stays inside its
// cell's inscribed circle, so turning it loses nothing.
#include <algorithm>
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"
#include "resources/generate/tip_shape.h"

namespace ol::gen {

namespace {

constexpr int kCell = 250;

enum class TipKind { Flat, Round, Filbert, Dry, Fan, Dab };
constexpr TipKind kKinds[6] = {TipKind::Flat, TipKind::Filbert, TipKind::Dry,
                               TipKind::Round, TipKind::Fan, TipKind::Dab};

struct Tip {
  TipShape shape;
  double dryness;  // 0 loaded .. 1 the tail breaks into separate bristles
  double load;     // paint at the fullest, 0..1
};

Tip RandomTip(TipKind kind, double side, PictureRandom& rng) {
  double c = side / 2;
  double angle = rng.range(-0.5, 0.5), bend = rng.range(-0.08, 0.08) * side;
  double soft = side * rng.range(0.02, 0.04);
  switch (kind) {
    case TipKind::Flat:
      return {{c, c, side * rng.range(0.72, 0.86), side * rng.range(0.28, 0.4), angle, bend, 6, 0.1, 0, soft},
              rng.range(0.1, 0.3), rng.range(0.9, 1)};
    case TipKind::Filbert:
      return {{c, c, side * rng.range(0.7, 0.85), side * rng.range(0.3, 0.42), angle, bend, 2.5, 0.45, 0, soft},
              rng.range(0.2, 0.4), rng.range(0.85, 1)};
    case TipKind::Dry:
      return {{c, c, side * rng.range(0.78, 0.88), side * rng.range(0.22, 0.34), angle, bend, 4, 0.2, 0.1, soft},
              rng.range(0.6, 0.9), rng.range(0.8, 0.95)};
    case TipKind::Round:
      return {{c, c, side * rng.range(0.55, 0.7), side * rng.range(0.42, 0.55), angle, 0, 2.2, 0.15, 0, soft * 1.5},
              rng.range(0.1, 0.3), rng.range(0.85, 1)};
    case TipKind::Fan:
      return {{c, c, side * rng.range(0.6, 0.72), side * rng.range(0.22, 0.3), angle, bend, 3, 0, 0.9, soft},
              rng.range(0.45, 0.7), rng.range(0.75, 0.9)};
    case TipKind::Dab:
      return {{c, c, side * rng.range(0.5, 0.65), side * rng.range(0.38, 0.5), rng.range(0, M_PI), 0, 2, 0, 0, soft * 2},
              rng.range(0.2, 0.4), rng.range(0.8, 0.95)};
  }
  return {};
}

// Bristle streaks run along the stroke: fine across it, long along it.
double Bristles(const Field& streaks, const TipPoint& p) {
  return std::clamp(0.5 + 0.5 * streaks.sample(p.u * 40 + 128, p.v * 60 + 128) / 0.6, 0.0, 1.0);
}

Raster RenderTip(const Tip& tip, int side, PictureRandom& rng) {
  Field streaks = Fractal(256, 256, 64, 4, 3, 0.6, rng);
  Field rim = Fractal(256, 256, 32, 32, 3, 0.5, rng);
  Field paint(side, side, 255);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      TipShape ragged = tip.shape;
      ragged.width *= 1 + 0.1 * rim.at(x * 255 / side, y * 255 / side);
      TipPoint p = LocateInTip(ragged, x + 0.5, y + 0.5);
      if (p.inside <= 0) continue;
      double b = Bristles(streaks, p);
      double tail = std::clamp((p.u + 0.2) / 1.2, 0.0, 1.0);
      double gap = tip.dryness * tail;
      double loaded = 0.55 + 0.45 * std::pow(b, 1.2);
      double unbroken = std::clamp((b - gap) / 0.24 + 0.5, 0.0, 1.0);
      double pressure = 0.8 + 0.2 * (1 - p.v * p.v);
      paint.at(x, y) = float(255 * (1 - tip.load * p.inside * pressure * loaded * unbroken));
    }
  return GreyRaster(paint);
}

}  // namespace

Raster MakeBrushAtlas() {
  Raster atlas(5 * kCell, 8 * kCell);
  PictureRandom rng(0xB125);
  for (int n = 0; n < 40; ++n)
    PutCell(atlas, RenderTip(RandomTip(kKinds[n % 6], kCell, rng), kCell, rng), n % 5, n / 5);
  return atlas;
}

Raster MakeCustomBrush() {
  PictureRandom rng(0xC0B);
  return RenderTip(RandomTip(TipKind::Round, 64, rng), 64, rng);
}

}  // namespace ol::gen
