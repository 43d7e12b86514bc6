#include "effects/sketch/halftone_lines.h"

#include <gtest/gtest.h>

#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct Halftone : ::testing::Test {
  test::TestRun run;
  Raster draw(const Raster& src, int p1, int p3 = 0) {
    test::UseEffect(run.settings, 26, {p1, 0, p3, 0, 0});
    Raster dst(src.width(), src.height());
    HalftoneLines(src, dst, run.ctx);
    return dst;
  }
  static int InkedRows(const Raster& r, int x) {
    int n = 0;
    for (int y = 0; y < r.height(); ++y) n += r.at(x, y) != kWhite;
    return n;
  }
};

TEST_F(Halftone, WhitePictureGetsOnlyEdgePixelsMixedFromTheGreyLineColour) {
  const Raster dst = draw(test::Uniform(30, 12, 255), 0);  // s = 4: two bands, lines on rows 6 and 10
  // w = 0 in the first column, then 1.1: L = 154, A = 255 then 245.
  EXPECT_EQ(dst.at(0, 6), (Bgr{221, 221, 221}));
  EXPECT_EQ(dst.at(0, 5), (Bgr{221, 221, 221}));
  EXPECT_EQ(dst.at(1, 6), (Bgr{218, 218, 218}));
  EXPECT_EQ(dst.at(2, 5), (Bgr{214, 214, 214}));
  EXPECT_EQ(dst.at(9, 6), (Bgr{214, 214, 214}));
  for (int x = 0; x < 28; ++x) EXPECT_EQ(InkedRows(dst, x), 2 * 2) << x;
  EXPECT_EQ(InkedRows(dst, 28), 0) << "the right-most columns get no lines";
}

TEST_F(Halftone, ThicknessEasesTowardTheDarknessColumnByColumn) {
  // One band of s = 4 on black: w runs 0, 1.1, 1.37, 1.71, 2.12, 2.60,
  // 3.15, 3.77, 4.46 and stays; a line plus its two edge pixels covers
  // 2 Floor(w / 2) + 2 rows.
  const Raster dst = draw(test::Uniform(30, 10, 0), 0);
  const int expected[] = {2, 2, 2, 2, 4, 4, 4, 4, 6, 6, 6, 6};
  for (int x = 0; x < 12; ++x) EXPECT_EQ(InkedRows(dst, x), expected[x]) << x;
  EXPECT_EQ(dst.at(10, 6), kBlack) << "the line colour of black at p3 = 0";
}

TEST_F(Halftone, PicturesTooShortOrTooNarrowForACellGetNoLines) {
  struct Case {
    int w, h, p1;
    bool lines;
  };
  // s = 4 needs 8 rows and 6 columns; s = 131 needs 196 columns.
  for (Case c : {Case{30, 7, 0, false}, Case{30, 8, 0, true}, Case{5, 30, 0, false}, Case{6, 30, 0, true},
                 Case{195, 300, 255, false}, Case{196, 300, 255, true}}) {
    const Raster dst = draw(test::Uniform(c.w, c.h, 0), c.p1);
    EXPECT_EQ(InkedRows(dst, 0) > 0, c.lines) << c.w << " x " << c.h;
  }
}

TEST_F(Halftone, LinesLeavingTheBottomAreClipped) {
  // s = 15: the thickness grows toward 15 rows around row 22 of 24.
  const Raster dst = draw(test::Uniform(60, 24, 0), 22);
  EXPECT_NE(dst.at(20, 23), kWhite);
}

}  // namespace
}  // namespace ol
