/*
 * Lays pencil graphite on a wrapping float field. PaperTooth builds the paper's heights from
 * normalised grain and fibre noise. DrawPencilStroke scans the stroke's bounding box and keeps
 * pixels inside its bent band, adding graphite where the tooth rises above the pressure's depth.
 */
#include "resources/generate/graphite.h"

#include <algorithm>
#include <cmath>

namespace ol::gen {

namespace {

constexpr double kFullLayer = 4.5;  // graphite that takes no more

// Pressure along the stroke, t from 0 (landing) to 1 (lift).
double AlongPressure(const PencilStroke& s, double t) {
  // The landing ramps to full over the first 2.5 pixels. It overshoots by up to 12% in the first
  // 8% of t: at length 100 and t 0.01, that is 0.4 x 1.105.
  double landing = std::clamp(t * s.length / 2.5, 0.0, 1.0) * (1 + 0.12 * std::max(0.0, 1 - t / 0.08));
  double lift = std::pow(std::clamp((1 - t) / s.lift, 0.0, 1.0), 0.9);
  return landing * lift * (1 + 0.1 * std::sin(9 * t + s.x));
}

}  // namespace

Field PaperTooth(int w, int h, double cellW, double cellH, PictureRandom& rng) {
  Field tooth = Fractal(w, h, cellW, cellH, 2, 0.5, rng);
  Normalise(tooth);
  Field fibres = Fractal(w, h, 14, 4, 2, 0.5, rng);
  Normalise(fibres);
  for (std::size_t i = 0; i < tooth.v.size(); ++i)
    tooth.v[i] = float(std::clamp(0.5 + 0.17 * tooth.v[i] + 0.06 * fibres.v[i], 0.0, 1.0));
  return tooth;
}

void DrawPencilStroke(Field& graphite, const Field& tooth, const PencilStroke& s) {
  double tx = std::cos(s.angle), ty = std::sin(s.angle);
  double ex = s.x + tx * s.length, ey = s.y + ty * s.length, reach = s.radius + std::fabs(s.bend) + 1;
  int x0 = int(std::floor(std::min(s.x, ex) - reach)), x1 = int(std::ceil(std::max(s.x, ex) + reach));
  int y0 = int(std::floor(std::min(s.y, ey) - reach)), y1 = int(std::ceil(std::max(s.y, ey) + reach));
  for (int py = y0; py <= y1; ++py)
    for (int px = x0; px <= x1; ++px) {
      double rx = px + 0.5 - s.x, ry = py + 0.5 - s.y;
      double t = (rx * tx + ry * ty) / s.length;
      if (t < 0 || t > 1) continue;
      // The bend moves the band's centre by 4 bend t(1 - t), which reaches the full bend at t =
      // 0.5.
      double across = (ry * tx - rx * ty - 4 * s.bend * t * (1 - t)) / s.radius;
      if (std::fabs(across) >= 1) continue;
      double pressure = s.pressure * AlongPressure(s, t) * std::sqrt(1 - across * across);
      int wx = Wrap(px, graphite.w), wy = Wrap(py, graphite.h);
      // Pressure 0.5 sets the threshold at 0.3, so tooth 0.6 takes everything and tooth 0.3 takes
      // nothing.
      double taken = std::clamp((tooth.at(wx, wy) - (1 - 1.4 * pressure)) / 0.3, 0.0, 1.0);
      float& laid = graphite.at(wx, wy);
      // Half as much is added at 2.25 as on bare paper.
      laid += float(taken * pressure * std::max(0.0, 1 - laid / kFullLayer));
    }
}

}  // namespace ol::gen
