/*
 * Checks Sharpen, Soften and Blur3x3 against reference rules written pixel by pixel. Apply runs a
 * rule over every pixel, reading only the untouched input and writing a copy. kFilters pairs each
 * filter with its reference for the tests that loop over all three. Further tests pin down
 * Sharpen's clamping, Soften's separate rules for edges and corners, and the PlatformError raised
 * for rows wider than kRowPixels.
 */
#include "raster/soften_sharpen.h"

#include <gtest/gtest.h>

#include <functional>

#include "raster/blur.h"
#include "tests/raster/pictures.h"

namespace ol {
namespace {

using test::FromRows;
using test::Grey;
using test::NoisePicture;
using test::Uniform;

// The rules read pixel by pixel from an untouched copy.
using PixelRule = std::function<int(const Raster& in, int x, int y, int ch)>;

// Channel 0 is blue, 1 is green and any other value is red.
int Channel(const Raster& r, int x, int y, int ch) {
  const Bgr p = r.at(x, y);
  return ch == 0 ? p.b : ch == 1 ? p.g : p.r;
}
// Sum of the 3 by 3 window, centre included; callers keep x and y at least one pixel inside the
// raster.
int Window9(const Raster& r, int x, int y, int ch) {
  int s = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) s += Channel(r, x + dx, y + dy, ch);
  return s;
}

// Reads come from in and writes go to out, so no result feeds a later pixel. Only v[0] is tested,
// so a rule returning -1 for blue leaves the pixel as it was.
Raster Apply(const Raster& in, const PixelRule& rule, bool interiorOnly) {
  Raster out = in;
  for (int y = 0; y < in.height(); ++y)
    for (int x = 0; x < in.width(); ++x) {
      const bool interior = x > 0 && y > 0 && x < in.width() - 1 && y < in.height() - 1;
      if (interiorOnly && !interior) continue;
      int v[3];
      for (int ch = 0; ch < 3; ++ch) v[ch] = rule(in, x, y, ch);
      if (v[0] >= 0) out.at(x, y) = Bgr{std::uint8_t(v[0]), std::uint8_t(v[1]), std::uint8_t(v[2])};
    }
  return out;
}

Raster ReferenceSharpen(const Raster& in) {
  return Apply(in, [](const Raster& r, int x, int y, int ch) {
    // This is 5c less the eight neighbours' mean, then divided by 4: with centre 50 and neighbours
    // 3 it is 250 - 3 = 247, giving 61. A uniform c gives 4c / 4 = c.
    const int c = Channel(r, x, y, ch), v = std::max(5 * c - (Window9(r, x, y, ch) - c) / 8, 0);
    return std::min(v / 4, 255);
  }, true);
}

Raster ReferenceBlur(const Raster& in) {
  // Truncated mean of the nine pixels; border pixels are kept.
  return Apply(in, [](const Raster& r, int x, int y, int ch) { return Window9(r, x, y, ch) / 9; }, true);
}

// -1 leaves the pixel as it was.
Raster ReferenceSoften(const Raster& in) {
  return Apply(in, [](const Raster& r, int x, int y, int ch) {
    const int w = r.width(), h = r.height();
    const bool innerX = x > 0 && x < w - 1, innerY = y > 0 && y < h - 1;
    const int c = Channel(r, x, y, ch);
    // Interior pixels mix one part centre with two parts truncated window mean: the 3-row test's
    // pixel (1,1) has window sum 432, mean 48, and (10 + 96) / 3 = 35.
    if (innerX && innerY) return (c + 2 * (Window9(r, x, y, ch) / 9)) / 3;
    // Top and bottom rows away from the corners average along the row, and left and right columns
    // along the column; corners return -1 and stay.
    if (innerX) return (Channel(r, x - 1, y, ch) + c + Channel(r, x + 1, y, ch)) / 3;
    if (innerY) return (Channel(r, x, y - 1, ch) + c + Channel(r, x, y + 1, ch)) / 3;
    return -1;
  }, false);
}

struct Filter {
  const char* name;
  void (*run)(Raster&);
  Raster (*reference)(const Raster&);
};
const Filter kFilters[] = {{"Sharpen", Sharpen, ReferenceSharpen},
                           {"Soften", Soften, ReferenceSoften},
                           {"Blur3x3", Blur3x3, ReferenceBlur}};

TEST(SmallFilters, MatchTheRulesOnEverySizeFromOnePixelUp) {
  const std::pair<int, int> sizes[] = {{1, 1}, {1, 5}, {5, 1}, {2, 2}, {2, 6}, {6, 2}, {3, 3}, {4, 9}, {37, 23},
                                       {300, 231}};  // the last runs threaded
  for (const Filter& f : kFilters)
    for (auto [w, h] : sizes) {
      // The seed w * 100 + h gives each size its own noise.
      const Raster in = NoisePicture(w, h, w * 100 + h);
      Raster out = in;
      f.run(out);
      EXPECT_EQ(out, f.reference(in)) << f.name << " " << w << "x" << h;
    }
}

TEST(SmallFilters, UniformPicturesStayUniform) {
  // Sharpen gives 4c / 4 and the blur 9c / 9, so a flat 173 comes back unchanged.
  for (void (*run)(Raster&) : {Sharpen, Blur3x3}) {
    Raster r = Uniform(9, 7, 173);
    run(r);
    EXPECT_EQ(r, Uniform(9, 7, 173));
  }
}

TEST(Sharpen, ClampsBothWays) {
  struct Case {
    int centre, neighbours, expected;
  };
  for (Case c : {Case{10, 200, 0},     // negative before the division: 0
                 Case{0, 7, 0},        // 0 - 7 raised to 0
                 Case{200, 0, 250},    // 1000 div 4
                 Case{255, 0, 255},    // 1275 div 4 = 318, at most 255
                 Case{50, 3, 61}}) {   // (250 - 3) div 4
    Raster r = Uniform(3, 3, std::uint8_t(c.neighbours));
    r.at(1, 1) = Bgr{std::uint8_t(c.centre), std::uint8_t(c.centre), std::uint8_t(c.centre)};
    Sharpen(r);
    EXPECT_EQ(Grey(r, 1, 1), c.expected) << c.centre << " among " << c.neighbours;
  }
}

TEST(Soften, EachRegionFollowsItsOwnRule) {
  // Row 1, column 0 averages its column: (0 + 200 + 5) / 3 = 68.
  Raster r = FromRows({{0, 30, 60, 90}, {200, 10, 20, 250}, {5, 7, 100, 3}});
  Soften(r);
  EXPECT_EQ(r, FromRows({{0, 30, 60, 90},       // corners kept, top row along the row
                         {68, 35, 48, 114},     // outer columns along the column
                         {5, 37, 36, 3}}));     // bottom row along the row
}

TEST(Soften, OneRowOrColumnIsAveragedOnce) {
  Raster row = FromRows({{0, 90, 0, 90, 0}});
  Soften(row);
  // A single row has no interior, so each inner pixel takes the mean of itself and its two row
  // neighbours once: (0 + 90 + 0) / 3 = 30 and (90 + 0 + 90) / 3 = 60. A 2 by 2 is all corners and
  // stays.
  EXPECT_EQ(row, FromRows({{0, 30, 60, 30, 0}}));
  Raster column = FromRows({{0}, {90}, {0}, {90}, {0}});
  Soften(column);
  EXPECT_EQ(column, FromRows({{0}, {30}, {60}, {30}, {0}}));
  Raster tiny = NoisePicture(2, 2), before = tiny;
  Soften(tiny);
  EXPECT_EQ(tiny, before);
}

TEST(SmallFilters, RowsWiderThanTheRowViewRaise) {
  for (const Filter& f : kFilters) {
    Raster ok(kRowPixels, 3);
    EXPECT_NO_THROW(f.run(ok)) << f.name;
    // One pixel wider than kRowPixels must throw and leave the picture untouched.
    Raster wide = NoisePicture(kRowPixels + 1, 3), before = wide;
    EXPECT_THROW(f.run(wide), PlatformError) << f.name;
    EXPECT_EQ(wide, before) << f.name;
  }
  // Two rows leave no interior row, and then Sharpen and Blur3x3 do not throw.
  Raster noInterior(kRowPixels + 1, 2);
  EXPECT_NO_THROW(Sharpen(noInterior));
  EXPECT_NO_THROW(Blur3x3(noInterior));
  EXPECT_THROW(Soften(noInterior), PlatformError);  // its edge rows read every column
}

}  // namespace
}  // namespace ol
