/*
 * LocateInTip rotates a point into the mark's frame and shifts it sideways by the bend, which
 * grows with u². It then measures the point against a superellipse half-width that narrows by the
 * taper and widens by the splay toward the tail.
 */
#include "resources/generate/tip_shape.h"

#include <algorithm>
#include <cmath>

namespace ol::gen {

TipPoint LocateInTip(const TipShape& s, double x, double y) {
  double c = std::cos(s.angle), sn = std::sin(s.angle);
  double dx = x - s.cx, dy = y - s.cy;
  double along = dx * c + dy * sn, across = -dx * sn + dy * c;
  double u = along / (s.length / 2);
  across -= s.bend * (u * u - 0.33);
  double t = std::min(1.0, std::fabs(u));
  double profile = std::pow(std::max(0.0, 1 - std::pow(t, s.roundness)), 1 / s.roundness);
  double tailward = std::clamp((u + 1) / 2, 0.0, 1.0);
  double half = s.width / 2 * profile * (1 - s.taper * tailward * tailward) * (1 + s.splay * tailward);
  // Inside rises from 0 at the outline to 1 at soft pixels in, and is 0 past either end.
  double inside = std::fabs(u) >= 1 ? 0 : std::clamp((half - std::fabs(across)) / s.soft, 0.0, 1.0);
  return TipPoint{u, half > 0 ? across / half : 0, inside};
}

}  // namespace ol::gen
