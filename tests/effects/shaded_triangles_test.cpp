#include "effects/paint/shaded_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace ol {
namespace {

constexpr Bgr kInk{10, 20, 30};

TColourVertex V(int x, int y, float r = 30, float g = 20, float b = 10) {
  return TColourVertex{x, y, r, g, b};
}

std::vector<std::pair<int, int>> Drawn(const Raster& r) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x)
      if (r.at(x, y) != kWhite) out.emplace_back(x, y);
  return out;
}

TEST(ShadeTriangle, LeavesOutTheBottomRowAndEachSpansRightEnd) {
  Raster r(8, 8);
  ShadeTriangle(r, TColourTriangle{V(0, 0), V(0, 4), V(4, 4)});
  const std::vector<std::pair<int, int>> expected{{0, 1}, {0, 2}, {1, 2}, {0, 3}, {1, 3}, {2, 3}};
  EXPECT_EQ(Drawn(r), expected);
  for (auto [x, y] : expected) EXPECT_EQ(r.at(x, y), kInk);
}

TEST(ShadeTriangle, CornerOrderDoesNotMatterAndOneRowDrawsNothing) {
  Raster a(30, 30), b(30, 30), flat(30, 30);
  ShadeTriangle(a, TColourTriangle{V(3, 2, 0, 0, 0), V(25, 9, 255, 0, 100), V(8, 27, 40, 200, 255)});
  ShadeTriangle(b, TColourTriangle{V(8, 27, 40, 200, 255), V(3, 2, 0, 0, 0), V(25, 9, 255, 0, 100)});
  EXPECT_EQ(a, b);
  ShadeTriangle(flat, TColourTriangle{V(1, 5), V(20, 5), V(9, 5)});
  EXPECT_TRUE(Drawn(flat).empty());
}

TEST(ShadeTriangle, BlendsTheCornerColours) {
  Raster r(40, 40);
  ShadeTriangle(r, TColourTriangle{V(0, 0, 0, 0, 0), V(0, 39, 0, 0, 0), V(39, 39, 255, 255, 255)});
  EXPECT_EQ(r.at(0, 20), kBlack);
  EXPECT_GT(r.at(30, 38).r, 180);
  EXPECT_LT(r.at(10, 38).r, 90);
  EXPECT_EQ(r.at(20, 30).r, r.at(20, 30).g);
}

TEST(ShadeTriangle, CornerLeftOfTheRasterStartsSpansWithTheColourThere) {
  Raster shifted(60, 30), clipped(50, 30);
  ShadeTriangle(shifted, TColourTriangle{V(0, 0, 0, 0, 0), V(45, 10, 255, 128, 0), V(5, 25, 100, 0, 255)});
  ShadeTriangle(clipped, TColourTriangle{V(-10, 0, 0, 0, 0), V(35, 10, 255, 128, 0), V(-5, 25, 100, 0, 255)});
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x) {
      const Bgr a = shifted.at(x + 10, y), b = clipped.at(x, y);
      ASSERT_EQ(a == kWhite, b == kWhite) << x << "," << y;
      // Single-precision steps differ by a hair between the two positions.
      ASSERT_LE(std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}), 2)
          << x << "," << y;
    }
}

TEST(ShadeTriangle, FailureRaisesItsMessageWithTheTrianglePartlyDrawn) {
  Raster r(20, 20);
  try {
    ShadeTriangle(r, TColourTriangle{V(0, 0, 0, 0, 0), V(0, 19, 0, 0, 0), V(19, 19, 400, 0, 0)});
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_STREQ(e.what(), "Error in triangle shading procedure");
  }
  EXPECT_FALSE(Drawn(r).empty());
}

}  // namespace
}  // namespace ol
