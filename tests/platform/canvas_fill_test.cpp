/*
 * Tests polygon filling, polygon runs and flood fill. PolygonRuns is compared with
 * PlainPolygonRuns, a slow reference that draws each edge with Bresenham steps and fills each row
 * between sorted edge crossings. The reference then sorts, clips and merges its runs.
 * FillPolygon's inked pixels and PolygonCovers' per-point answers are checked against those runs,
 * so all three must agree on every pixel.
 */
#include "platform/canvas_fill.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/random.h"

namespace ol {
namespace {

constexpr Bgr kInk{10, 20, 30};

int CountInk(const Raster& r) {
  int n = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) n += r.at(x, y) == kInk;
  return n;
}

TEST(PolygonFill, SquareCoversItsOutlineAndInterior) {
  Raster r(10, 10);
  const Point square[] = {{2, 2}, {6, 2}, {6, 6}, {2, 6}};
  FillPolygon(r, square, kInk);
  // Corners and edges are inclusive: the square from 2 to 6 covers 5 × 5 = 25 pixels.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(r.at(x, y) == kInk, x >= 2 && x <= 6 && y >= 2 && y <= 6) << x << "," << y;
}

TEST(PolygonFill, CrossedQuadFillsByAlternateRule) {
  Raster r(11, 11);
  const Point bowTie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  FillPolygon(r, bowTie, kInk);
  // On row 1 the edges cross at x = 0, 1, 9 and 10; pairing them gives [0, 1] and [9, 10], so (5,
  // 1) stays white.
  EXPECT_EQ(r.at(2, 5), kInk);
  EXPECT_EQ(r.at(8, 5), kInk);
  EXPECT_EQ(r.at(5, 1), kWhite);
  EXPECT_EQ(r.at(5, 9), kWhite);
}

// The runs as first written: outline and interior runs gathered, sorted by
// row and left end, clipped and merged.
void PlainLineRuns(Point a, Point b, std::vector<PixelRun>& runs) {
  // Bresenham steps from a toward b, comparing 2 × err with dy and dx to pick a step in x, y or
  // both. Neither end is pushed: the caller adds a as a corner and b as the next corner. The loop
  // stops only on reaching b after a step, so a == b would never end, and the caller skips that
  // case.
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y), sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy, x = a.x, y = a.y;
  while (true) {
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
    if (x == b.x && y == b.y) return;
    runs.push_back(PixelRun{y, x, x});
  }
}

std::vector<PixelRun> PlainPolygonRuns(const std::vector<Point>& v, Rect clip) {
  std::vector<PixelRun> runs;
  const std::size_t n = v.size();
  int top = v[0].y, bottom = v[0].y;
  for (std::size_t i = 0; i < n; ++i) {
    runs.push_back(PixelRun{v[i].y, v[i].x, v[i].x});
    if (v[i].x != v[(i + 1) % n].x || v[i].y != v[(i + 1) % n].y) PlainLineRuns(v[i], v[(i + 1) % n], runs);
    top = std::min(top, v[i].y), bottom = std::max(bottom, v[i].y);
  }
  // Rows outside the clip are not scanned; corner and edge runs outside it are dropped when the
  // runs are clipped.
  for (int y = std::max(top, clip.top); y <= std::min(bottom, clip.bottom - 1); ++y) {
    std::vector<long double> xs;
    for (std::size_t i = 0; i < n; ++i) {
      Point a = v[i], b = v[(i + 1) % n];
      // Horizontal edges add no crossing; their pixels come from the Bresenham runs. Each edge
      // counts for top ≤ y < bottom, so a shared corner is crossed once where the outline passes
      // through it and zero or two times at a peak, which keeps crossings paired.
      if (a.y == b.y) continue;
      if (a.y > b.y) std::swap(a, b);
      if (y >= a.y && y < b.y) xs.push_back(a.x + static_cast<long double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    // Crossings pair first with second and third with fourth, and each pair fills the columns
    // between them: 2.5 and 6.0 give columns 3 to 6, while 2.2 and 2.8 give none.
    for (std::size_t i = 0; i + 1 < xs.size(); i += 2)
      if (ceill(xs[i]) <= floorl(xs[i + 1])) runs.push_back(PixelRun{y, int(ceill(xs[i])), int(floorl(xs[i + 1]))});
  }
  std::sort(runs.begin(), runs.end(), [](PixelRun a, PixelRun b) { return a.y != b.y ? a.y < b.y : a.x0 < b.x0; });
  std::vector<PixelRun> out;
  for (const PixelRun& r : runs) {
    const PixelRun c{r.y, std::max(r.x0, clip.left), std::min(r.x1, clip.right - 1)};
    if (r.y < clip.top || r.y >= clip.bottom || c.x0 > c.x1) continue;
    // Runs on one row that overlap or touch merge, so [2, 4] then [5, 7] become [2, 7]. Sorting by
    // left end makes one pass enough.
    if (!out.empty() && out.back().y == c.y && c.x0 <= out.back().x1 + 1)
      out.back().x1 = std::max(out.back().x1, c.x1);
    else
      out.push_back(c);
  }
  return out;
}

// Random shapes of three to six corners, many reaching past the clip, some
// with repeated corners or edges along rows and columns, against clips
// inside and across the shapes, one column or one row wide, or tiny; some
// with corners far outside.
TEST(PolygonFill, SameRunsAsThePlainRasteriser) {
  RandomGenerator rng;
  rng.seed = 7;
  // One vector is reused, so the size comparison counts on PolygonRuns replacing its contents on
  // each call.
  std::vector<PixelRun> runs;
  for (int i = 0; i < 3000; ++i) {
    std::vector<Point> v(3 + rng.next(4));
    for (Point& p : v) p = Point{rng.next(300) - 50, rng.next(240) - 40};
    if (i % 10 == 4)  // long edges, steep and shallow, through the clip
      for (Point& p : v) p = Point{rng.next(10000) - 5000, rng.next(10000) - 5000};
    if (i % 10 == 5)  // on a coarse grid: edges along rows and columns
      for (Point& p : v) p = Point{rng.next(8) * 40 - 50, rng.next(7) * 40 - 40};
    if (i % 7 == 0) v[1] = v[0];
    Rect clip{0, 0, 200, 200};
    if (i % 3 != 0) clip = Rect{rng.next(100), rng.next(100), 100 + rng.next(120), 100 + rng.next(120)};
    if (i % 10 == 1) clip.right = clip.left + 1;  // one column
    if (i % 10 == 2) clip.bottom = clip.top + 1;  // one row
    if (i % 10 == 3) clip = Rect{5, 7, 8, 9};     // tiny
    PolygonRuns(v, clip, runs);
    const std::vector<PixelRun> plain = PlainPolygonRuns(v, clip);
    ASSERT_EQ(runs.size(), plain.size()) << "shape " << i;
    for (std::size_t k = 0; k < runs.size(); ++k)
      ASSERT_TRUE(runs[k].y == plain[k].y && runs[k].x0 == plain[k].x0 && runs[k].x1 == plain[k].x1)
          << "shape " << i << " run " << k;
  }
}

TEST(PolygonFill, RunsHoldEachPixelOnceAndClip) {
  RandomGenerator rng;
  rng.seed = 42;
  std::vector<PixelRun> runs;
  for (int i = 0; i < 200; ++i) {
    Point quad[4];
    for (Point& p : quad) p = Point{rng.next(60) - 10, rng.next(50) - 10};
    Raster r(40, 30);
    FillPolygon(r, quad, kInk);
    PolygonRuns(quad, Rect{0, 0, 40, 30}, runs);
    int covered = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
      ASSERT_TRUE(runs[k].x0 >= 0 && runs[k].x1 < 40 && runs[k].y >= 0 && runs[k].y < 30);
      // Runs on one row must leave at least one pixel between them, because touching runs would
      // have been merged.
      if (k > 0 && runs[k].y == runs[k - 1].y) {
        ASSERT_GT(runs[k].x0, runs[k - 1].x1 + 1);
      }
      if (k > 0) {
        ASSERT_GE(runs[k].y, runs[k - 1].y);
      }
      covered += runs[k].x1 - runs[k].x0 + 1;
    }
    // The summed run lengths must equal FillPolygon's ink, which ties the runs to what is drawn
    // and shows that no pixel is counted twice.
    ASSERT_EQ(covered, CountInk(r)) << "quad " << i;
  }
}

// Every pixel of a window reaching past the shapes, against the runs:
// shapes as above, and four-corner ones pressed into a small picture.
TEST(PolygonFill, CoversTheSamePixelsAsItsRuns) {
  RandomGenerator rng;
  rng.seed = 11;
  std::vector<PixelRun> runs;
  // 120 × 110 pixels, reaching past the ordinary shapes on every side, so pixels outside them are
  // tested too.
  const Rect window{-20, -20, 100, 90};
  for (int i = 0; i < 600; ++i) {
    std::vector<Point> v(3 + rng.next(4));
    for (Point& p : v) p = Point{rng.next(110) - 15, rng.next(100) - 15};
    if (i % 10 == 4)
      for (Point& p : v) p = Point{rng.next(10000) - 5000, rng.next(10000) - 5000};
    if (i % 10 == 5)
      for (Point& p : v) p = Point{rng.next(4) * 25 - 10, rng.next(4) * 25 - 10};
    if (i % 10 == 6) {
      // Four corners clamped into 0–79 by 0–69, so many of them lie on the box's border and edges
      // run along it.
      v.resize(4);
      for (Point& p : v)
        p = Point{std::clamp(rng.next(300) - 110, 0, 79), std::clamp(rng.next(300) - 110, 0, 69)};
    }
    if (i % 7 == 0) v[1] = v[0];
    if (i % 50 == 0) v.assign(v.size(), v[0]);
    PolygonRuns(v, window, runs);
    // One flag per window pixel, row-major from the window's top-left corner.
    std::vector<char> held(std::size_t(window.width()) * window.height(), 0);
    for (const PixelRun& r : runs)
      for (int x = r.x0; x <= r.x1; ++x)
        held[std::size_t(r.y - window.top) * window.width() + x - window.left] = 1;
    for (int y = window.top; y < window.bottom; ++y)
      for (int x = window.left; x < window.right; ++x)
        ASSERT_EQ(PolygonCovers(v, Point{x, y}),
                  held[std::size_t(y - window.top) * window.width() + x - window.left] != 0)
            << "shape " << i << " at " << x << "," << y;
  }
}

TEST(PolygonFill, DegenerateShapesDrawTheirPixels) {
  Raster r(8, 8);
  const Point dot[] = {{3, 3}, {3, 3}, {3, 3}};
  FillPolygon(r, dot, kInk);
  EXPECT_EQ(CountInk(r), 1);
  const Point line[] = {{1, 6}, {6, 6}};
  FillPolygon(r, line, kInk);
  // The two-corner shape paints the six pixels from (1, 6) to (6, 6), which with the dot's one
  // makes 7.
  EXPECT_EQ(CountInk(r), 7);
}

TEST(FloodFill, RepaintsTheFourConnectedAreaOfTheSurfaceColour) {
  const Bgr surface{1, 2, 3}, fill{0, 127, 255};
  Raster r(6, 5);
  // An L of surface pixels, and one touching it only diagonally.
  for (Point p : {Point{1, 1}, Point{1, 2}, Point{1, 3}, Point{2, 3}, Point{3, 3}, Point{4, 2}})
    r.at(p.x, p.y) = surface;
  Raster before = r;
  // Three calls must change nothing: the start pixel is not the surface colour, the fill equals
  // the surface colour, or the start lies outside the 6 × 5 raster.
  FloodFillSurface(r, 0, 0, surface, fill);  // another colour at the start
  EXPECT_EQ(r, before);
  FloodFillSurface(r, 1, 1, surface, surface);
  EXPECT_EQ(r, before);
  FloodFillSurface(r, 9, 9, surface, fill);
  EXPECT_EQ(r, before);
  FloodFillSurface(r, 3, 3, surface, fill);
  for (Point p : {Point{1, 1}, Point{1, 2}, Point{1, 3}, Point{2, 3}, Point{3, 3}})
    EXPECT_EQ(r.at(p.x, p.y), fill);
  // (4, 2) meets (3, 3) only at a corner, so four-connected filling leaves it unchanged.
  EXPECT_EQ(r.at(4, 2), surface);
  EXPECT_EQ(r.at(0, 0), kWhite);
}

}  // namespace
}  // namespace ol
