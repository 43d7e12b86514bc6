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
constexpr TipKind kKinds[6] = {TipKind::Flat,  TipKind::Filbert, TipKind::Dry,
                               TipKind::Round, TipKind::Fan,     TipKind::Dab};

struct Tip {
  TipShape shape;
  double dryness;  // 0 loaded .. 1 the tail breaks into separate bristles
  double load;     // paint at the fullest, 0..1
  double reach;    // where along the mark (-1 head .. 1 tail) the paint runs out
};

// Marks of many sizes in their cells, from short dabs to strokes across the
// whole cell, so that stamps of one brush size still differ.
Tip RandomTip(TipKind kind, double side, PictureRandom& rng) {
  const double c = side / 2, scale = rng.range(0.8, 1.25);
  const double angle = rng.range(-0.5, 0.5), bend = rng.range(-0.08, 0.08) * side;
  const double soft = side * rng.range(0.012, 0.025);
  auto length = [&](double lo, double hi) { return std::min(0.93, scale * rng.range(lo, hi)) * side; };
  auto width = [&](double lo, double hi) {
    return std::min(0.5, std::sqrt(scale) * rng.range(lo, hi)) * side;
  };
  switch (kind) {
    case TipKind::Flat:
      return {{c, c, length(0.72, 0.86), width(0.28, 0.4), angle, bend, 6, 0.1, 0.05, soft},
              rng.range(0.15, 0.35),
              rng.range(0.9, 1),
              rng.range(0.55, 0.8)};
    case TipKind::Filbert:
      return {{c, c, length(0.7, 0.85), width(0.3, 0.42), angle, bend, 2.5, 0.45, 0, soft},
              rng.range(0.2, 0.4),
              rng.range(0.85, 1),
              rng.range(0.6, 0.85)};
    case TipKind::Dry:
      return {{c, c, length(0.78, 0.88), width(0.27, 0.36), angle, bend, 4, 0.2, 0.15, soft},
              rng.range(0.6, 0.9),
              rng.range(0.8, 0.95),
              rng.range(0.5, 0.75)};
    case TipKind::Round:
      return {{c, c, length(0.55, 0.7), width(0.42, 0.52), angle, 0, 2.2, 0.15, 0, soft * 1.5},
              rng.range(0.1, 0.3),
              rng.range(0.85, 1),
              rng.range(0.65, 0.9)};
    case TipKind::Fan:
      return {{c, c, length(0.6, 0.72), width(0.24, 0.3), angle, bend, 3, 0, 0.9, soft},
              rng.range(0.45, 0.7),
              rng.range(0.75, 0.9),
              rng.range(0.4, 0.7)};
    case TipKind::Dab:
      return {{c, c, length(0.5, 0.65), width(0.4, 0.5), rng.range(0, M_PI), 0, 2, 0, 0, soft * 2},
              rng.range(0.2, 0.4),
              rng.range(0.8, 0.95),
              rng.range(0.7, 0.95)};
  }
  return {};
}

// The marks of the bristles on a tip: each lane across the mark carries its
// own load and runs out at its own place.
struct Bristles {
  Field lanes;  // fine across the mark, long along it
  Field ends;   // where each lane runs dry
  Field tooth;  // the grain that breaks a dry lane
};

Bristles MakeBristles(PictureRandom& rng) {
  return {Fractal(256, 256, 64, 3, 3, 0.6, rng), Fractal(256, 256, 256, 6, 3, 0.6, rng),
          Fractal(256, 256, 3, 3, 2, 0.5, rng)};
}

// Paint of one point of a tip, 0..1. The head, where the loaded brush lands,
// covers fully; along the body the bristles leave streaks, and the paint
// gathers in ridges along the sides; toward the tail each lane ends where
// its paint runs out, loaded lanes with a ridge of paint, dry ones broken by
// the grain.
double TipPaint(const Tip& tip, const Bristles& b, const TipPoint& p, double x, double y) {
  const double across = p.v * 60 + 128;
  const double lane = std::clamp(0.5 + 0.5 * b.lanes.sample(p.u * 40 + 128, across) / 0.6, 0.0, 1.0);
  const double end =
      tip.reach + 0.35 * b.ends.sample(128, across) + 0.1 * (1 - tip.dryness) * (1 - p.v * p.v);
  const double past = p.u - end;
  if (past > 0) return 0;
  const double head = std::clamp((-0.2 - p.u) / 0.7, 0.0, 1.0);
  const double side = std::pow(std::fabs(p.v), 6);
  double paint = std::max({0.6 + 0.4 * std::pow(lane, 1.3), 0.6 + 0.4 * head, 0.9 * side});
  const double tail = std::clamp((p.u - (end - 0.5)) / 0.5, 0.0, 1.0);
  const double gaps = tip.dryness * tail + 0.35 * tip.dryness * (1 - lane);
  const double grain = 0.5 + 0.5 * b.tooth.sample(x, y) / 0.6;
  paint *= std::clamp((grain + lane * 0.6 - gaps * 1.4) / 0.25 + 0.5, 0.0, 1.0);
  const double ridge = (1 - tip.dryness) * std::exp(-past * past / 0.003);
  return std::min(1.0, paint + ridge * lane);
}

Raster RenderTip(const Tip& tip, int side, PictureRandom& rng) {
  const Bristles bristles = MakeBristles(rng);
  const Field rim = Fractal(256, 256, 32, 32, 3, 0.5, rng);
  Field paint(side, side, 255);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      TipShape ragged = tip.shape;
      ragged.width *= 1 + 0.1 * rim.at(x * 255 / side, y * 255 / side);
      const TipPoint p = LocateInTip(ragged, x + 0.5, y + 0.5);
      if (p.inside <= 0) continue;
      const double pressure = 0.85 + 0.15 * (1 - p.v * p.v);
      const double cover =
          tip.load * p.inside * pressure * TipPaint(tip, bristles, p, x * 256.0 / side, y * 256.0 / side);
      paint.at(x, y) = float(255 * (1 - cover));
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
