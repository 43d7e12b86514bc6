/*
 * Checks that SoftenExtremes gives the same bytes on one and eight threads as a plain row-by-row
 * loop. That loop writes each softened pixel back in place, so later pixels read softened
 * neighbours and the expected result depends on scan order.
 */
#include "effects/sketch/soften_extremes.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <optional>
#include <vector>

#include "tests/raster/photo_fixture.h"
#include "tests/raster/pictures.h"

namespace ol {
namespace {

void PlainSoftenExtremes(Raster& dst) {
  for (int y = 1; y <= dst.height() - 2; ++y) {
    const Bgr *up = dst.scanLine(y - 1), *down = dst.scanLine(y + 1);
    Bgr* mid = dst.scanLine(y);
    for (int x = 1; x <= dst.width() - 2; ++x) {
      const Bgr p = mid[x];
      const int grey = (p.b + p.g + p.r) / 3;
      // Only pixels whose mean is exactly 1 or at least 254 are softened; for example
      // {254,255,254} sums to 763, its mean is 254, and it is taken.
      if (grey != 1 && grey < 254) continue;
      auto soft = [&](auto ch) {
        // The centre counts twice and its eight neighbours once each, a weight of 10, so a white
        // pixel among white stays white (2550 / 10 = 255); up[x-1], up[x], up[x+1] and mid[x-1]
        // may already hold softened values.
        const int s = 2 * ch(p) + ch(up[x - 1]) + ch(up[x]) + ch(up[x + 1]) + ch(mid[x - 1]) + ch(mid[x + 1]) +
                      ch(down[x - 1]) + ch(down[x]) + ch(down[x + 1]);
        return std::uint8_t(s / 10);
      };
      mid[x] = Bgr{soft([](Bgr q) { return q.b; }), soft([](Bgr q) { return q.g; }), soft([](Bgr q) { return q.r; })};
    }
  }
}

// Noise pushed to the extremes: white, near white and grey 1 pixels among
// others, so softened pixels feed the ones after them.
Raster Extremes(const Raster& picture) {
  Raster r = picture;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      Bgr& p = r.at(x, y);
      // Green mod 8 picks white for 0 to 2, near white for 3 and grey 1 for 4, and leaves the
      // pixel as it was for 5 to 7.
      const int pick = p.g % 8;
      if (pick < 3) p = kWhite;
      else if (pick == 3) p = Bgr{254, 255, 254};
      else if (pick == 4) p = Bgr{1, 2, 1};
    }
  return r;
}

// A white sheet with one dark dot: the softening runs on from the dot to
// the right and downwards.
Raster DotOnWhite(int w, int h) {
  Raster r = test::Uniform(w, h, 255);
  r.at(w / 3, h / 4) = Bgr{0, 0, 0};
  return r;
}

TEST(SoftenExtremes, GivesTheBytesOfThePlainOrderOnOneAndEightThreads) {
  std::vector<Raster> pictures = {Extremes(test::NoisePicture(300, 260, 4)), Extremes(test::NoisePicture(1100, 70, 5)),
                                  DotOnWhite(400, 300), test::Uniform(3, 3, 255), Extremes(test::NoisePicture(2, 40)),
                                  Extremes(test::NoisePicture(40, 2)), test::Uniform(0, 0, 0)};
  // The photograph is added only when the fixture supplies one.
  if (std::optional<Raster> photo = test::GardenPhoto(320, 240)) pictures.push_back(Extremes(*photo));
  const int before = omp_get_max_threads();
  for (const Raster& picture : pictures) {
    Raster want = picture;
    PlainSoftenExtremes(want);
    for (int threads : {1, 8}) {
      omp_set_num_threads(threads);
      Raster got = picture;
      SoftenExtremes(got);
      EXPECT_EQ(got, want) << picture.width() << "x" << picture.height() << " threads " << threads;
    }
  }
  omp_set_num_threads(before);
}

}  // namespace
}  // namespace ol
