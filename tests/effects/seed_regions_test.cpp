#include "effects/paint/seed_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/effects/paint_fixtures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// The growth as plain loops over every ring position: sides top, bottom,
// left, right, corners visited twice, positions outside the picture and
// painted ones left out.
int ReferenceGrowRings(const Raster& src, const Raster& dst, Raster& work, int x, int y, int p2, std::int64_t k,
                       bool fastGrowth) {
  const int w = src.width(), h = src.height();
  const Bgr seed = src.at(x, y);
  const int rmax = std::max({x, w - x, y, h - y});
  const std::int64_t growth = (std::int64_t{p2} + 1) * k >> (fastGrowth ? 5 : 9);
  int r = 1;
  for (; r <= rmax; ++r) {
    const int t = static_cast<int>(std::max(p2 - r, p2 / 8) + 1 + growth);
    int runs = 0;
    auto side = [&](int px, int py, int dx, int dy) {
      int run = 0, longest = 0;
      for (int i = 0; i <= 2 * r; ++i, px += dx, py += dy) {
        if (px < 0 || py < 0 || px >= w || py >= h || dst.at(px, py) != kWhite) continue;
        const Bgr c = src.at(px, py);
        if (std::abs(c.r - seed.r) + std::abs(c.g - seed.g) + std::abs(c.b - seed.b) < t) {
          work.at(px, py) = seed;
          longest = std::max(longest, ++run);
        } else {
          run = 0;
        }
      }
      runs += longest;
    };
    side(x - r, y - r, 1, 0);
    side(x - r, y + r, 1, 0);
    side(x - r, y - r, 0, 1);
    side(x + r, y - r, 0, 1);
    if (runs < (r < 20 ? 4 : 11)) break;
  }
  return r;
}

// Blocks and single pixels of Dst painted at random, through SeedRasters.
void PaintSome(SeedRasters& r, RandomGenerator& g, int blocks) {
  for (int b = 0; b < blocks; ++b) {
    const int side = 1 + g.next(b % 4 == 0 ? 40 : 3);
    const int x0 = g.next(r.width), y0 = g.next(r.height);
    for (int y = y0; y < std::min(y0 + side, r.height); ++y)
      for (int x = x0; x < std::min(x0 + side, r.width); ++x) r.paint(x, y, Bgr{1, 2, 3});
  }
}

// Seeds everywhere, edges and corners included, over growing painted
// areas, with tolerances from 1 to beyond every distance, against the
// plain loops; the picture of 532480 pixels sets up its rasters on several
// threads.
TEST(SeedRegions, GrowthMatchesThePlainRingWalk) {
  Raster flat(30, 20);
  flat.fill(Bgr{200, 140, 90});
  const Raster pictures[] = {test::MakePhotoLike(90, 70, 1), test::MakePhotoLike(1, 50, 2),
                             test::MakePhotoLike(50, 1, 3),  test::MakePhotoLike(2, 2, 4),
                             flat,                           test::MakeNoise(40, 33, 5),
                             test::MakePhotoLike(1024, 520, 6)};
  struct Growth {
    int p2;
    std::int64_t k;
    bool fast;
  };
  const Growth growths[] = {{10, 0, false}, {0, 3, true}, {10, 900, false}, {200, 40, true}, {10, 100000, false}};
  for (const Raster& src : pictures)
    for (int threads : {1, 8}) {
      const int w = src.width(), h = src.height();
      test::WithThreads(threads, [&] {
        Raster dst(w, h), work = test::MakeNoise(w, h, 8), expected = work;
        SeedRasters rasters(src, dst, work);
        RandomGenerator g;
        g.seed = unsigned(w * 131 + h);
        const int seeds = w * h > 100000 ? 12 : 60;
        for (int i = 0; i < seeds; ++i) {
          const int x = i % 5 == 0 ? (i % 2) * (w - 1) : g.next(w), y = i % 5 == 0 ? (i % 3 % 2) * (h - 1) : g.next(h);
          const Growth& gr = growths[i % 5];
          const int ring = GrowRings(rasters, x, y, gr.p2, gr.k, gr.fast);
          const int want = ReferenceGrowRings(src, dst, expected, x, y, gr.p2, gr.k, gr.fast);
          EXPECT_EQ(ring, want) << w << "x" << h << " seed " << x << "," << y << " growth " << i % 5;
          if (work != expected) ADD_FAILURE() << w << "x" << h << " seed " << x << "," << y << " growth " << i % 5;
          if (i % 3 == 2) PaintSome(rasters, g, w * h > 100000 ? 400 : 6);
        }
        return work;
      });
    }
}

}  // namespace
}  // namespace ol
