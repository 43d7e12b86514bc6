#include "resources/generate/graphite.h"

#include <algorithm>
#include <cmath>

namespace ol::gen {

void DrawPencilStroke(Field& ink, const PencilStroke& s) {
  constexpr double kStep = 0.7;
  int steps = std::max(2, int(s.length / kStep));
  double x = s.x, y = s.y;
  for (int i = 0; i <= steps; ++i) {
    double t = double(i) / steps;
    double a = s.angle + s.bend * (t - 0.5);
    double pressure = s.pressure * std::pow(std::sin(M_PI * std::clamp(t * 1.15 - 0.05, 0.0, 1.0)), 0.6);
    Stamp(ink, x, y, s.radius, pressure * kStep, 0.6);
    x += std::cos(a) * kStep;
    y += std::sin(a) * kStep;
  }
}

Field PaperTooth(int w, int h, double depth, PictureRandom& rng) {
  Field tooth = Fractal(w, h, 6, 6, 3, 0.55, rng);
  Normalise(tooth);
  for (float& v : tooth.v) v = float(1 - depth * (1 - std::clamp(0.62 + 0.33 * v, 0.15, 1.0)));
  return tooth;
}

void MultiplyBy(Field& f, const Field& by) {
  for (std::size_t i = 0; i < f.v.size(); ++i) f.v[i] *= by.v[i];
}

}  // namespace ol::gen
