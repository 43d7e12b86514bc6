#include "effects/paint/seed_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "effects/paint/region_tags.h"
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
          SeedGrowth growth(rasters, x, y, gr.p2, gr.k, gr.fast);
          KeepAccepted(rasters, growth);
          const int want = ReferenceGrowRings(src, dst, expected, x, y, gr.p2, gr.k, gr.fast);
          EXPECT_EQ(growth.ring(), want) << w << "x" << h << " seed " << x << "," << y << " growth " << i % 5;
          if (work != expected) ADD_FAILURE() << w << "x" << h << " seed " << x << "," << y << " growth " << i % 5;
          if (i % 3 == 2) PaintSome(rasters, g, w * h > 100000 ? 400 : 6);
        }
        return work;
      });
    }
}

// The plain region of a seed that grew to `ring` >= 4, on a work raster
// that holds its accepted pixels: the seed written and flood-filled with
// the tag, the tags of the square row by row, the holes of their box, and
// the square whitened.
struct PlainRegion {
  std::vector<Point> tags, holes;
};

PlainRegion ReferenceRegion(Raster& work, const Raster& src, int x, int y, int ring) {
  const int w = work.width(), h = work.height();
  work.at(x, y) = src.at(x, y);
  FloodFillSurface(work, x, y, src.at(x, y), kRegionTag);
  PlainRegion region;
  int left = w, top = h, right = -1, bottom = -1;
  for (int py = std::max(y - ring, 0); py <= std::min(y + ring, h - 1); ++py)
    for (int px = std::max(x - ring, 0); px <= std::min(x + ring, w - 1); ++px)
      if (work.at(px, py) == kRegionTag) {
        region.tags.push_back(Point{px, py});
        left = std::min(left, px), right = std::max(right, px), top = std::min(top, py), bottom = py;
      }
  for (int py = top + 2; py <= bottom - 2; ++py)
    for (int px = left + 2; px <= right - 2; ++px) {
      int tagged = 0;
      for (int ny = py - 2; ny <= py + 2; ++ny)
        for (int nx = px - 2; nx <= px + 2; ++nx) tagged += work.at(nx, ny).g == 127;
      if (work.at(px, py) == kWhite && tagged >= 8) region.holes.push_back(Point{px, py});
    }
  for (int py = std::max(y - ring - 1, 0); py < std::min(y + ring + 1, h); ++py)
    for (int px = std::max(x - ring - 1, 0); px < std::min(x + ring + 1, w); ++px) work.at(px, py) = kWhite;
  return region;
}

// Work pixels left by earlier seeds: the colours of source pixels (which
// flood fills may reach), tags and colours of green 127, on white.
Raster MakeLeftovers(const Raster& src, unsigned seed) {
  const Bgr others[] = {kRegionTag, Bgr{9, 127, 200}, Bgr{0, 126, 255}};
  Raster work(src.width(), src.height());
  work.fill(kWhite);
  RandomGenerator g;
  g.seed = seed;
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x) {
      const int pick = g.next(40);
      if (pick < 3)
        work.at(x, y) = src.at(x, y);
      else if (pick < 6)
        work.at(x, y) = others[pick - 3];
    }
  return work;
}

bool SamePoints(const std::vector<Point>& a, const std::vector<Point>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](Point p, Point q) { return p.x == q.x && p.y == q.y; });
}

// Seeds grown, tagged, their holes found and their squares cleared, over a
// picture painted region after region, against the plain walk, flood fill
// and square scans; sources hold the tag colour and green 127 so that
// seeds of those colours are met, and the leftovers reach into the squares.
TEST(SeedRegions, RegionsMatchThePlainFloodAndSquareScans) {
  Raster flat(40, 30), tagLike = test::MakeNoise(48, 36, 11);
  flat.fill(Bgr{200, 140, 90});
  for (int y = 0; y < tagLike.height(); ++y)
    for (int x = 0; x < tagLike.width(); ++x)
      if ((x / 6 + y / 6) % 2) tagLike.at(x, y) = (x / 12) % 2 ? kRegionTag : Bgr{30, 127, 60};
  const Raster pictures[] = {test::MakePhotoLike(90, 70, 1), flat, tagLike, test::MakeNoise(40, 33, 5),
                             test::MakePhotoLike(1024, 520, 6)};
  const int growths[][2] = {{10, 0}, {40, 300}, {10, 2000}, {200, 40}, {10, 100000}};
  for (const Raster& src : pictures)
    for (int threads : {1, 8}) {
      const int w = src.width(), h = src.height();
      test::WithThreads(threads, [&] {
        Raster dst(w, h), work = MakeLeftovers(src, 3), expected = work;
        SeedRasters rasters(src, dst, work);
        RandomGenerator g;
        g.seed = unsigned(w * 7 + h);
        for (int i = 0; i < (w * h > 100000 ? 40 : 120); ++i) {
          const int x = g.next(w), y = g.next(h);
          if (!rasters.unpainted(x, y)) continue;
          SeedGrowth growth(rasters, x, y, growths[i % 5][0], growths[i % 5][1], i % 2);
          const int ring =
              ReferenceGrowRings(src, dst, expected, x, y, growths[i % 5][0], growths[i % 5][1], i % 2);
          if (growth.ring() != ring) {
            ADD_FAILURE() << w << "x" << h << " seed " << i << ": ring " << growth.ring() << ", not " << ring;
            return work;
          }
          if (ring < 4) {
            KeepAccepted(rasters, growth);
          } else {
            const PlainRegion want = ReferenceRegion(expected, src, x, y, ring);
            const std::vector<Point> tags = TagRegion(rasters, growth);
            std::vector<Point> holes;
            int left = w, top = h, right = -1, bottom = -1;
            for (const Point p : tags)
              left = std::min(left, p.x), right = std::max(right, p.x), top = std::min(top, p.y),
              bottom = p.y;
            ForEachHoleToPaint(growth, left, top, right, bottom,
                               [&](int px, int py) { holes.push_back(Point{px, py}); });
            ClearSquare(rasters, x, y, ring);
            if (!SamePoints(tags, want.tags) || !SamePoints(holes, want.holes)) {
              ADD_FAILURE() << w << "x" << h << " seed " << i << ": other tags or holes";
              return work;
            }
            for (const Point p : tags) rasters.paint(p.x, p.y, Bgr{1, 2, 3});
            for (const Point p : holes) rasters.paint(p.x, p.y, Bgr{4, 5, 6});
          }
          if (work != expected) {
            ADD_FAILURE() << w << "x" << h << " seed " << i << ": other work pixels";
            return work;
          }
        }
        return work;
      });
    }
}

// Tags, white and colours one byte away from the tag; a third of the
// pixels have green 127, so holes have about 8 of them about them.
Raster MakeTagged(int w, int h, unsigned seed) {
  const Bgr colours[] = {kRegionTag, kWhite, kWhite, Bgr{0, 126, 255}, Bgr{1, 127, 255}, Bgr{0, 127, 254},
                         Bgr{0, 127, 254}, Bgr{9, 40, 40}, Bgr{0, 128, 255}};
  Raster r(w, h);
  RandomGenerator g;
  g.seed = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) r.at(x, y) = colours[g.next(9)];
  return r;
}

TEST(SeedRegions, HolesMatchThePlainLoop) {
  const Raster work = MakeTagged(61, 37, 3);
  const RowTable rows(const_cast<Raster&>(work));
  struct Box {
    int left, top, right, bottom;
  };
  for (Box b : {Box{0, 0, 60, 36}, Box{3, 5, 7, 9}, Box{10, 2, 13, 30}, Box{20, 20, 40, 20}, Box{5, 6, 50, 10}}) {
    std::vector<std::pair<int, int>> expected, found;
    for (int y = b.top + 2; y <= b.bottom - 2; ++y)
      for (int x = b.left + 2; x <= b.right - 2; ++x) {
        int tagged = 0;
        for (int ny = y - 2; ny <= y + 2; ++ny)
          for (int nx = x - 2; nx <= x + 2; ++nx) tagged += work.at(nx, ny).g == 127;
        if (work.at(x, y) == kWhite && tagged >= 8) expected.emplace_back(x, y);
      }
    ForEachRegionHole(rows, b.left, b.top, b.right, b.bottom, [&](int x, int y) { found.emplace_back(x, y); });
    EXPECT_EQ(found, expected) << b.left << "," << b.top;
  }
}

}  // namespace
}  // namespace ol
