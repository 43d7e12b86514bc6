// One oil pastel stroke of 500 x 500: waxy colour caught on the paper's
// tooth, thinning toward the rim and the tail. Readers take red below 250
// as paint.
#include <algorithm>
#include <cmath>

#include "resources/generate/field.h"
#include "resources/generate/generators.h"
#include "resources/generate/tip_shape.h"

namespace ol::gen {

Raster MakePencilStamp() {
  constexpr int kSide = 500;
  PictureRandom rng(0x9A57E1);
  Field tooth = Fractal(kSide, kSide, 6, 6, 3, 0.5, rng);
  Normalise(tooth);
  Field streaks = Fractal(512, 512, 96, 5, 3, 0.6, rng);
  Field rim = Fractal(kSide, kSide, 40, 40, 3, 0.5, rng);
  TipShape shape{250, 250, 400, 165, -0.35, 30, 3, 0.25, 0, 14};
  Field grey(kSide, kSide, 255);
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      TipShape ragged = shape;
      ragged.width *= 1 + 0.1 * rim.at(x, y);
      TipPoint p = LocateInTip(ragged, x + 0.5, y + 0.5);
      if (p.inside <= 0) continue;
      double streak = streaks.sample(p.u * 200 + 256, p.v * 120 + 256) / 0.6;
      double wax = p.inside * (0.75 - 0.35 * p.v * p.v - 0.25 * std::max(0.0, p.u)) + 0.35 * streak;
      double caught = std::clamp((tooth.at(x, y) + 3.2 * wax - 0.4) / 0.9, 0.0, 1.0);
      grey.at(x, y) = float(255 - 235 * caught * std::min(1.0, p.inside * 1.5));
    }
  return GreyRaster(grey);
}

}  // namespace ol::gen
