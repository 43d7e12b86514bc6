/*
 * Checks ellipse drawing on rasters that start white. FillEllipse must keep its pixels inside the
 * half-open rectangle and mirror them about both axes. DrawEllipse's outline and inside together
 * must cover exactly FillEllipse's pixels. Wide-pen rings from EllipseOutline must leave no gap,
 * and shapes that reach past the raster must be clipped.
 */
#include "platform/canvas_ellipse.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

int Count(const Raster& r, Bgr c) {
  int n = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) n += r.at(x, y) == c;
  return n;
}

TEST(CanvasEllipse, FilledEllipseStaysInItsRectangleAndIsSymmetric) {
  struct Case {
    Rect r;
    int expected;  // pixels, or -1 to check only bounds and symmetry
  };
  const Case cases[] = {
      {{3, 4, 4, 6}, 2},    // 1 x 2: both pixels, as the smallest daub
      {{3, 3, 5, 5}, 4},    // 2 x 2
      {{0, 0, 0, 5}, 0},    // empty
      {{2, 2, 12, 12}, -1}, {{1, 5, 18, 12}, -1}, {{4, 1, 9, 19}, -1},
  };
  for (const Case& c : cases) {
    Raster r(20, 20);
    FillEllipse(r, c.r, kBlack);
    if (c.expected >= 0) {
      EXPECT_EQ(Count(r, kBlack), c.expected);
    }
    for (int y = 0; y < 20; ++y)
      for (int x = 0; x < 20; ++x) {
        if (!(r.at(x, y) == kBlack)) continue;
        EXPECT_TRUE(x >= c.r.left && x < c.r.right && y >= c.r.top && y < c.r.bottom);
        // Mirror across the vertical centre: right is exclusive, so x maps to left + right − 1 −
        // x, and in {2, 2, 12, 12} column 2 pairs with column 11.
        EXPECT_EQ(r.at(c.r.left + c.r.right - 1 - x, y), kBlack);
        EXPECT_EQ(r.at(x, c.r.top + c.r.bottom - 1 - y), kBlack);
      }
    // Only shapes at least five pixels each way have a clear centre, an outside corner and a
    // touched edge.
    if (c.r.width() >= 5 && c.r.height() >= 5) {
      EXPECT_EQ(r.at((c.r.left + c.r.right) / 2, (c.r.top + c.r.bottom) / 2), kBlack);
      EXPECT_EQ(r.at(c.r.left, c.r.top), kWhite) << "corners lie outside";
      EXPECT_EQ(r.at(c.r.left, (c.r.top + c.r.bottom) / 2), kBlack) << "edges are touched";
    }
  }
}

TEST(CanvasEllipse, OutlineAndInsideMakeTheFilledEllipse) {
  const Bgr pen{0, 0, 200}, brush{0, 200, 0};
  Raster drawn(30, 30), filled(30, 30);
  DrawEllipse(drawn, Rect{3, 5, 26, 21}, pen, brush);
  FillEllipse(filled, Rect{3, 5, 26, 21}, kBlack);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(drawn.at(x, y) == kWhite, filled.at(x, y) == kWhite);
  EXPECT_EQ(drawn.at(14, 13), brush);
  EXPECT_EQ(drawn.at(3, 13), pen);
  DrawEllipse(drawn, Rect{3, 5, 26, 21}, pen, pen);
  EXPECT_EQ(Count(drawn, pen), Count(filled, kBlack)) << "pen and brush of one colour fill it whole";
}

TEST(CanvasEllipse, WidePenRingsOfGrowingRectanglesLeaveNoGap) {
  Raster r(41, 23);
  // Each ring's rectangle grows by one pixel on every side, starting at the raster's border, so
  // with a pen of 2 any gap between neighbouring rings would leave a white pixel outside the inset
  // ellipse.
  for (int i = 0; i <= 30; ++i) EllipseOutline(r, Rect{-i, -i, 41 + i, 23 + i}, kBlack, 2);
  Raster inside(41, 23);
  FillEllipse(inside, Rect{1, 1, 40, 22}, kBlack);
  for (int y = 0; y < 23; ++y)
    for (int x = 0; x < 41; ++x)
      ASSERT_TRUE(r.at(x, y) == kBlack || inside.at(x, y) == kBlack) << x << "," << y;
  EXPECT_EQ(r.at(20, 11), kWhite) << "the middle is never drawn";
}

TEST(CanvasEllipse, ShapesOutsideTheRasterAreClipped) {
  Raster r(10, 10);
  FillEllipse(r, Rect{-5, -5, 5, 5}, kBlack);
  EllipseOutline(r, Rect{-1000, -1000, 1000, 1000}, kBlack, 2);
  DrawEllipse(r, Rect{8, 8, 40, 40}, kBlack, kBlack);
  EXPECT_EQ(r.at(0, 0), kBlack);
  EXPECT_EQ(r.at(5, 5), kWhite);
}

}  // namespace
}  // namespace ol
