/*
 * Tests SortByteArray and MedianSmooth. MedianSmooth is checked against ReferenceSmooth, which
 * clips each window to the picture, sorts each channel and reads its middle. For an even count the
 * reference averages the middle value with the one above it. Further tests pin the upper-pair rule
 * on small pictures and the row, width and size limits.
 */
#include "raster/median_smooth.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/raster/pictures.h"

namespace ol {
namespace {

using test::FromRows;
using test::NoisePicture;

// Each clipped window listed, sorted and read at its middle; with two
// values the upper index stops at the last one.
Raster ReferenceSmooth(const Raster& in, int size) {
  // r = size / 2, so sizes 0 and 1 copy each pixel and even sizes act as the next odd one: 4 gives
  // the same 5x5 window as 5.
  const int r = size / 2;
  Raster out(in.width(), in.height());
  for (int x = 0; x < in.width(); ++x)
    for (int y = 0; y < in.height(); ++y) {
      tAOB lists[3];
      for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy) {
          if (x + dx < 0 || x + dx >= in.width() || y + dy < 0 || y + dy >= in.height()) continue;
          const Bgr p = in.at(x + dx, y + dy);
          lists[0].push_back(p.b), lists[1].push_back(p.g), lists[2].push_back(p.r);
        }
      std::uint8_t v[3];
      for (int ch = 0; ch < 3; ++ch) {
        tAOB& l = lists[ch];
        std::sort(l.begin(), l.end());
        const std::size_t count = l.size(), mid = count / 2;
        // With two values, mid is 1 and the upper index stops at 1, so (l[1] + l[1]) x 0.5 takes
        // the larger value alone.
        v[ch] = count % 2 ? l[mid] : std::uint8_t((l[mid] + l[std::min(mid + 1, count - 1)]) * 0.5);
      }
      out.at(x, y) = Bgr{v[0], v[1], v[2]};
    }
  return out;
}

TEST(SortByteArray, AscendsOnlyForOne) {
  struct Case {
    std::uint8_t ascending;
    tAOB expected;
  };
  // Only 1 sorts upward; 0 and 2 both sort downward.
  for (const Case& c : {Case{1, {0, 3, 3, 7, 255}}, Case{0, {255, 7, 3, 3, 0}}, Case{2, {255, 7, 3, 3, 0}}}) {
    tAOB a = {7, 3, 255, 0, 3};
    SortByteArray(a, c.ascending);
    EXPECT_EQ(a, c.expected) << int(c.ascending);
  }
}

TEST(MedianSmooth, MatchesTheClippedWindowsOnEverySize) {
  for (auto [w, h] : {std::pair{1, 1}, {1, 6}, {6, 1}, {2, 2}, {2, 5}, {7, 3}, {13, 11}, {300, 230}})
    for (int size : {0, 1, 2, 3, 4, 5, 7, 11}) {
      // The 300x230 picture is checked only up to size 5.
      if (w * h > 1000 && size > 5) continue;
      const Raster in = NoisePicture(w, h, w + 7 * h);
      EXPECT_EQ(MedianSmooth(in, size), ReferenceSmooth(in, size)) << w << "x" << h << " size " << size;
    }
}

TEST(MedianSmooth, EvenCountsTakeTheUpperPair) {
  // The corner window holds 10, 20, 30, 40: (30 + 40) x 0.5.
  const Raster corner = MedianSmooth(FromRows({{10, 40, 0}, {20, 30, 0}, {0, 0, 0}}), 3);
  EXPECT_EQ(test::Grey(corner, 0, 0), 35);
  // One pixel wide, the end windows hold two values: the larger is taken.
  EXPECT_EQ(MedianSmooth(FromRows({{10}, {50}, {20}}), 3), FromRows({{50}, {20}, {50}}));
}

TEST(MedianSmooth, RefusesWhatItsTablesAndListsCannotHold) {
  // kMedianSmoothRows rows are accepted and one more raises; a width past kRowPixels raises;
  // negative and very large sizes raise.
  EXPECT_NO_THROW(MedianSmooth(Raster(1, kMedianSmoothRows), 3));
  EXPECT_THROW(MedianSmooth(Raster(1, kMedianSmoothRows + 1), 3), PlatformError);
  EXPECT_THROW(MedianSmooth(Raster(kRowPixels + 1, 1), 3), PlatformError);
  EXPECT_THROW(MedianSmooth(Raster(3, 3), -2), PlatformError);
  EXPECT_THROW(MedianSmooth(Raster(3, 3), 50000), PlatformError);  // (2r + 1)^2 overflows
}

}  // namespace
}  // namespace ol
