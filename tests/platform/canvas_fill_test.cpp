#include "platform/canvas_fill.h"

#include <gtest/gtest.h>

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
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      EXPECT_EQ(r.at(x, y) == kInk, x >= 2 && x <= 6 && y >= 2 && y <= 6) << x << "," << y;
}

TEST(PolygonFill, CrossedQuadFillsByAlternateRule) {
  Raster r(11, 11);
  const Point bowTie[] = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  FillPolygon(r, bowTie, kInk);
  EXPECT_EQ(r.at(2, 5), kInk);
  EXPECT_EQ(r.at(8, 5), kInk);
  EXPECT_EQ(r.at(5, 1), kWhite);
  EXPECT_EQ(r.at(5, 9), kWhite);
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
      if (k > 0 && runs[k].y == runs[k - 1].y) {
        ASSERT_GT(runs[k].x0, runs[k - 1].x1 + 1);
      }
      if (k > 0) {
        ASSERT_GE(runs[k].y, runs[k - 1].y);
      }
      covered += runs[k].x1 - runs[k].x0 + 1;
    }
    ASSERT_EQ(covered, CountInk(r)) << "quad " << i;
  }
}

TEST(PolygonFill, DegenerateShapesDrawTheirPixels) {
  Raster r(8, 8);
  const Point dot[] = {{3, 3}, {3, 3}, {3, 3}};
  FillPolygon(r, dot, kInk);
  EXPECT_EQ(CountInk(r), 1);
  const Point line[] = {{1, 6}, {6, 6}};
  FillPolygon(r, line, kInk);
  EXPECT_EQ(CountInk(r), 7);
}

TEST(FloodFill, RepaintsTheFourConnectedAreaOfTheSurfaceColour) {
  const Bgr surface{1, 2, 3}, fill{0, 127, 255};
  Raster r(6, 5);
  // An L of surface pixels, and one touching it only diagonally.
  for (Point p : {Point{1, 1}, Point{1, 2}, Point{1, 3}, Point{2, 3}, Point{3, 3}, Point{4, 2}})
    r.at(p.x, p.y) = surface;
  Raster before = r;
  FloodFillSurface(r, 0, 0, surface, fill);  // another colour at the start
  EXPECT_EQ(r, before);
  FloodFillSurface(r, 1, 1, surface, surface);
  EXPECT_EQ(r, before);
  FloodFillSurface(r, 9, 9, surface, fill);
  EXPECT_EQ(r, before);
  FloodFillSurface(r, 3, 3, surface, fill);
  for (Point p : {Point{1, 1}, Point{1, 2}, Point{1, 3}, Point{2, 3}, Point{3, 3}})
    EXPECT_EQ(r.at(p.x, p.y), fill);
  EXPECT_EQ(r.at(4, 2), surface);
  EXPECT_EQ(r.at(0, 0), kWhite);
}

}  // namespace
}  // namespace ol
