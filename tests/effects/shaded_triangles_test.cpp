/*
 * Tests ShadeTriangle, which fills a triangle with colours blended from its three corners, against
 * a reference fill kept in this file and against fixed pictures. The reference sorts the corners
 * by Y and walks a long edge and a short edge down the rows. Each row's span gets a colour step
 * per pixel. Every sum is done in long double and stored as float, and each channel is checked
 * against a byte. The random tests compare bytes, failure and partial drawings, and keep the
 * drawing inside the corners' box. The fixed tests check the left-out bottom row and right ends,
 * corner order, blending, left clipping and the failure message.
 */
#include "effects/paint/shaded_triangles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/arith.h"
#include "platform/errors.h"
#include "platform/random.h"

namespace ol {
namespace {

// V's default corner colour (r 30, g 20, b 10) in the Bgr field order b, g, r, which is the byte a
// flat fill with default corners must produce.
constexpr Bgr kInk{10, 20, 30};

TColourVertex V(int x, int y, float r = 30, float g = 20, float b = 10) {
  return TColourVertex{x, y, r, g, b};
}

// Lists the non-white pixels row by row, left to right in each row; the expected lists in the
// tests follow this order.
std::vector<std::pair<int, int>> Drawn(const Raster& r) {
  std::vector<std::pair<int, int>> out;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x)
      if (r.at(x, y) != kWhite) out.emplace_back(x, y);
  return out;
}

// The fill as first written: every sum in extended precision stored as a
// single, one checked pixel at a time.
namespace plain {
using Ext = long double;
// Position and colour along one triangle edge, with their per-row increments.
struct Edge {
  float x, r, g, b, dx, dr, dg, db;
  // Increments from corner f toward t over h rows, divided in long double and stored as float; h
  // comes from Height, so it is never 0.
  void start(const TColourVertex& f, const TColourVertex& t, float h) {
    x = float(f.X), r = f.R, g = f.G, b = f.B;
    dx = float(Ext(t.X - f.X) / h), dr = float((Ext(t.R) - f.R) / h), dg = float((Ext(t.G) - f.G) / h),
    db = float((Ext(t.B) - f.B) / h);
  }
  // Steps one row down, rounding each sum back to float so the fast fill must match it bit for
  // bit.
  void advance() {
    x = float(Ext(x) + dx), r = float(Ext(r) + dr), g = float(Ext(g) + dg), b = float(Ext(b) + db);
  }
};
// Span width is rt.x - l.x + 1 (e.g. 2 to 5 gives 4, so the red step is (rt.r - l.r) / 4). An
// exact 0 becomes 0.001 to avoid dividing by zero. A left end past column 0 advances the colour by
// the skipped pixels instead of drawing them. The last pixel is rounded rt.x - 1, clipped to the
// raster width, so a span's right end is never drawn.
void Span(const Edge& l, const Edge& rt, int y, Raster& bmp) {
  float span = float(Ext(rt.x) - l.x + 1);
  if (span == 0) span = 0.001f;
  const float sr = float((Ext(rt.r) - l.r) / span), sg = float((Ext(rt.g) - l.g) / span),
              sb = float((Ext(rt.b) - l.b) / span);
  float r = l.r, g = l.g, b = l.b;
  int first = 0;
  if (l.x < 0) {
    const Ext skipped = fabsl(Ext(l.x));
    r = float(Ext(r) + skipped * sr), g = float(Ext(g) + skipped * sg), b = float(Ext(b) + skipped * sb);
  } else {
    first = int(Round(l.x));
  }
  const int last = Ext(rt.x) - 1 > bmp.width() - 1 ? bmp.width() - 1 : int(Round(rt.x)) - 1;
  for (int x = first; x <= last; ++x) {
    // A channel outside a byte throws PlatformError; pixels already written stay.
    bmp.at(x, y) = Bgr{CheckedByte(Trunc(b)), CheckedByte(Trunc(g)), CheckedByte(Trunc(r))};
    r = float(Ext(r) + sr), g = float(Ext(g) + sg), b = float(Ext(b) + sb);
  }
}
// Fills rows from..to-1, advancing both edges past rows above the raster without drawing. It
// returns false on the first row below the raster, which stops Shade before the second half.
bool Rows(Edge& l, Edge& r, int from, int to, Raster& bmp) {
  for (int y = from; y < to; ++y) {
    if (y > bmp.height() - 1) return false;
    if (y >= 0) Span(l, r, y, bmp);
    l.advance(), r.advance();
  }
  return true;
}
// A zero-height edge gets 0.001 so its increments stay finite; it is then walked over zero rows.
float Height(int dy) { return dy == 0 ? 0.001f : float(dy); }
// True when the fill failed.
bool Shade(Raster& bmp, const TColourTriangle& tri) {
  TColourVertex c[3] = {tri[0], tri[1], tri[2]};
  // Moves the lowest corner (largest Y) to c[2], then orders c[0] and c[1]; e.g. Y 5, 2, 9 leaves
  // c[2] alone and swaps the first two to 2, 5, 9.
  int m = c[1].Y > c[0].Y ? 1 : 0;
  if (c[m].Y < c[2].Y) m = 2;
  if (m != 2) std::swap(c[m], c[2]);
  if (c[1].Y <= c[0].Y) std::swap(c[0], c[1]);
  const float h02 = Height(c[2].Y - c[0].Y), h01 = Height(c[1].Y - c[0].Y), h12 = Height(c[2].Y - c[1].Y);
  // Compares the middle corner's X with the long edge's X at the middle row, x0 + (x2 - x0) * h01
  // / h02; a tie counts as left.
  const bool middleOnLeft = c[1].X <= Ext(c[2].X - c[0].X) * h01 / h02 + c[0].X;
  Edge longEdge, shortEdge;
  longEdge.start(c[0], c[2], h02);
  shortEdge.start(c[0], c[1], h01);
  // References, so restarting shortEdge for the lower half changes whichever side it is on.
  Edge& l = middleOnLeft ? shortEdge : longEdge;
  Edge& r = middleOnLeft ? longEdge : shortEdge;
  try {
    // Upper half, rows c[0].Y to c[1].Y - 1; false here means the fill stopped at the raster
    // bottom, not that it failed.
    if (!Rows(l, r, c[0].Y, c[1].Y, bmp)) return false;
    shortEdge.start(c[1], c[2], h12);
    // Row c[2].Y itself is never drawn.
    Rows(l, r, c[1].Y, c[2].Y, bmp);
  } catch (const PlatformError&) {
    return true;
  }
  return false;
}
}  // namespace plain

// Random triangles reaching past every side, some far past, on rasters of
// one row, one column, tiny and odd sizes; colours mostly in range, some
// near 0, some beyond a byte so that the fill fails part way. Same pixels,
// same partial drawings.
TEST(ShadeTriangle, SameBytesAsThePlainFill) {
  RandomGenerator rng;
  rng.seed = 5;
  const std::pair<int, int> sizes[] = {{1, 40}, {40, 1}, {2, 3}, {37, 23}, {200, 200}, {301, 9}};
  int failures = 0;
  for (auto [w, h] : sizes)
    for (int i = 0; i < 400; ++i) {
      auto corner = [&] {
        // Every ninth triangle gets red and green up to 330, beyond a byte, so many of those fills
        // fail part way.
        const float top = i % 9 == 0 ? 330.0f : 255.0f;
        TColourVertex v{rng.next(w + 40) - 20, rng.next(h + 40) - 20, rng.next(1000) * top / 999,
                        rng.next(1000) * top / 999, rng.next(1000) * 255.0f / 999};
        if (i % 11 == 1) v.G = std::ldexp(float(rng.next(1000)), -40 + rng.next(25));  // tiny colours
        if (i % 13 == 2) v.X = rng.next(2) ? 600000 + rng.next(1000) : -600000;         // far corners
        return v;
      };
      const TColourTriangle tri{corner(), corner(), corner()};
      Raster plainDrawn(w, h), drawn(w, h);
      const bool plainFailed = plain::Shade(plainDrawn, tri);
      bool failed = false;
      try {
        ShadeTriangle(drawn, tri);
      } catch (const PlatformError&) {
        failed = true;
      }
      failures += failed;
      // The failure and the partly drawn pixels must both match the reference.
      ASSERT_EQ(failed, plainFailed) << w << "x" << h << " triangle " << i;
      ASSERT_EQ(drawn, plainDrawn) << w << "x" << h << " triangle " << i;
    }
  // Ensures the failing path really ran.
  EXPECT_GT(failures, 20);
}

// Corners in the raster, many on its sides or sharing a row or column,
// with byte colours, 0 and 255 among them: the fill never fails, and draws
// nothing left of the leftmost corner, from the rightmost on, above the top
// one or from the bottom one down (pixels drawn alike on white and black).
TEST(ShadeTriangle, CornersInsideWithByteColoursNeverFailNorLeaveTheirBox) {
  RandomGenerator rng;
  rng.seed = 9;
  const std::pair<int, int> sizes[] = {{1, 40}, {40, 1}, {2, 3}, {37, 23}, {200, 200}, {301, 9}};
  for (auto [w, h] : sizes)
    for (int i = 0; i < 500; ++i) {
      auto corner = [&] {
        auto channel = [&] { return rng.next(3) == 0 ? 255.0f * rng.next(2) : float(rng.next(256)); };
        // Drawn from [-w, 2w) and clamped, so about a third of corners land on column 0 and a
        // third on the last column.
        const int x = std::clamp(rng.next(3 * w) - w, 0, w - 1),
                  y = std::clamp(rng.next(3 * h) - h, 0, h - 1);
        return TColourVertex{x, y, channel(), channel(), channel()};
      };
      TColourTriangle tri{corner(), corner(), corner()};
      if (i % 5 == 0) tri[1].Y = tri[0].Y;
      if (i % 7 == 0) tri[2].X = tri[1].X;
      // A pixel equal on both rasters was written by the fill, because unwritten pixels differ
      // between white and black.
      Raster white(w, h), black(w, h);
      black.fill(kBlack);
      ASSERT_NO_THROW(ShadeTriangle(white, tri)) << w << "x" << h << " triangle " << i;
      ShadeTriangle(black, tri);
      int left = w, right = 0, top = h, bottom = 0;
      for (const TColourVertex& v : tri)
        left = std::min(left, v.X), right = std::max(right, v.X), top = std::min(top, v.Y),
        bottom = std::max(bottom, v.Y);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (white.at(x, y) == black.at(x, y)) {
            // The right and bottom bounds are exclusive, matching the undrawn right ends and
            // bottom row.
            ASSERT_TRUE(x >= left && x < right && y >= top && y < bottom)
                << w << "x" << h << " triangle " << i << " at " << x << "," << y;
          }
    }
}

// Corners (0,0), (0,4), (4,4): row y spans from x 0 to y, so it draws columns 0 to y-1. Row 0
// draws nothing and row 4 is the bottom row, leaving the six expected pixels.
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
  // All corners share row 5, so both halves cover zero rows.
  ShadeTriangle(flat, TColourTriangle{V(1, 5), V(20, 5), V(9, 5)});
  EXPECT_TRUE(Drawn(flat).empty());
}

TEST(ShadeTriangle, BlendsTheCornerColours) {
  Raster r(40, 40);
  ShadeTriangle(r, TColourTriangle{V(0, 0, 0, 0, 0), V(0, 39, 0, 0, 0), V(39, 39, 255, 255, 255)});
  // Column 0 lies on the left edge, which runs between the two black corners.
  EXPECT_EQ(r.at(0, 20), kBlack);
  EXPECT_GT(r.at(30, 38).r, 180);
  EXPECT_LT(r.at(10, 38).r, 90);
  EXPECT_EQ(r.at(20, 30).r, r.at(20, 30).g);
}

TEST(ShadeTriangle, CornerLeftOfTheRasterStartsSpansWithTheColourThere) {
  Raster shifted(60, 30), clipped(50, 30);
  // The same triangle moved 10 pixels left in a raster 10 narrower: the clipped spans must start
  // with the colour the shifted ones reach at that column.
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
    // Red 400 at the bottom corner throws once a blended pixel exceeds a byte, after earlier rows
    // were drawn.
    ShadeTriangle(r, TColourTriangle{V(0, 0, 0, 0, 0), V(0, 19, 0, 0, 0), V(19, 19, 400, 0, 0)});
    FAIL();
  } catch (const PlatformError& e) {
    EXPECT_STREQ(e.what(), "Error in triangle shading procedure");
  }
  EXPECT_FALSE(Drawn(r).empty());
}

}  // namespace
}  // namespace ol
