// The retouch brush's tip of 200 x 200: a round dab, solid at its heart,
// thinning through a ragged, grainy rim to white. Dark means paint.
#include <algorithm>
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"

namespace ol::gen {

Raster MakeRetouchTip() {
  constexpr int kSide = 200;
  constexpr double kCentre = 99.5, kCore = 62, kRim = 96;
  PictureRandom rng(0x2E70C4);
  Field grain = Fractal(kSide, kSide, 5, 5, 2, 0.5, rng);
  Field ragged = Fractal(kSide, kSide, 24, 24, 3, 0.5, rng);
  Field grey(kSide, kSide, 255);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      const double d = std::hypot(x - kCentre, y - kCentre) * (1 + 0.06 * ragged.at(x, y));
      const double t = std::clamp((d - kCore) / (kRim - kCore), 0.0, 1.0);
      const double paint = (1 - t * t * (3 - 2 * t)) * (1 - 0.25 * t * (1 + grain.at(x, y)));
      grey.at(x, y) = float(255 * (1 - std::clamp(paint, 0.0, 1.0)));
    }
  return GreyRaster(grey);
}

}  // namespace ol::gen
