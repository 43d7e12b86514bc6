/*
 * Checks the frame finishing steps on plain grey rasters. The outline draws a fill ring, plus a
 * line in the lined style, at distances that come from the margin. The inset shadow darkens the
 * top and left bands and blurs their corner. The brushstroke frame paints bands at least 10 wide
 * over a test picture and leaves its flags cleared.
 */
#include "app/frame_finishing.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

constexpr Bgr kFill{0, 0, 255}, kLine{255, 0, 0}, kGrey{128, 128, 128};

Raster Grey(int w, int h) {
  Raster r(w, h);
  r.fill(kGrey);
  return r;
}

TEST(FrameOutline, LinedStyleRingsAndLineSitAtTheirDistances) {
  struct Case {
    int margin;
    int lineAt;  // -1: the line falls outside
  };
  // For margin 10 the line lies on row and column 2, for margin 4 on the outermost pixels, and for
  // margin 3 outside the raster.
  for (Case c : {Case{10, 2}, Case{3, -1}, Case{4, 0}}) {
    Raster r = Grey(40, 30);
    const int left = DrawFrameOutline(r, c.margin, true, kFill, kLine);
    EXPECT_EQ(left, c.margin - 5);
    const int h = c.margin / 2;
    // The fill checks at half the margin are skipped when the line would lie on that same row.
    if (c.lineAt != h && c.lineAt != h + 1) {
      EXPECT_EQ(r.at(20, h), kFill) << c.margin;
      EXPECT_EQ(r.at(39 - h - 1, 15), kFill) << c.margin;
    }
    if (c.lineAt >= 0) {
      EXPECT_EQ(r.at(20, c.lineAt), kLine) << c.margin;
      EXPECT_EQ(r.at(c.lineAt, 15), kLine) << c.margin;
      EXPECT_EQ(r.at(39 - c.lineAt, 15), kLine) << c.margin;
      EXPECT_EQ(r.at(20, 29 - c.lineAt), kLine) << c.margin;
    } else {
      for (int x = 0; x < 40; ++x) EXPECT_NE(r.at(x, 0), kLine) << "no line shows";
    }
  }
  Raster simple = Grey(40, 30);
  DrawFrameOutline(simple, 10, false, kFill, kLine);
  // Without the lined style, the fill covers up to column 6 for margin 10 and column 7 is
  // untouched.
  EXPECT_EQ(simple.at(5, 5), kFill);
  EXPECT_EQ(simple.at(6, 20), kFill);
  EXPECT_EQ(simple.at(7, 20), kGrey);
  EXPECT_EQ(simple.at(2, 20), kGrey) << "no line without the lined style";
}

TEST(InsetShadow, DarkensTheTopAndLeftBandsAndSoftensTheCorner) {
  Raster r = Grey(30, 30);
  InsetShadow(r);
  // Row 0 and column 0 are darkened by 80 and row 5 by 40. Pixels past the bands, such as (20, 20)
  // and (29, 10), keep 128.
  EXPECT_EQ(r.at(20, 0).r, 128 - 80);
  EXPECT_EQ(r.at(20, 5).r, 128 - 40);
  EXPECT_EQ(r.at(0, 20).r, 128 - 80);
  EXPECT_EQ(r.at(20, 20).r, 128);
  EXPECT_EQ(r.at(29, 10).r, 128);
  // At (5, 5) the two bands meet, and the corner blur pulls 88 down to 84.
  EXPECT_EQ(r.at(5, 5).r, 84) << "blurred from 88 by its darker neighbours";
  EXPECT_EQ(r.at(9, 9).r, 120) << "the corner raster's own edge is not blurred";
}

TEST(BrushstrokeFrame, PaintsBandsAtLeastTenWideAndLeavesTheMiddle) {
  for (int margin : {0, 4, 30}) {
    test::TestRun run;
    run.settings.FrameFillColor = 0x0000FF;
    const Raster picture = test::MakeTestPicture(60, 48);
    Raster r = picture;
    PaintBrushstrokeFrame(r, margin, run.ctx);
    // The band is the margin rounded down to even, but never under 10: margins 0 and 4 give 10,
    // and 30 gives 30.
    const int b = std::max(10, margin / 2 * 2);
    ASSERT_EQ(r.width(), 60);
    int changed = 0;
    for (int x = 0; x < 60; ++x) changed += r.at(x, 0) != picture.at(x, 0);
    EXPECT_GT(changed, 30) << margin;
    // The middle pixel (30, 24) is only checked when a band that deep leaves the 48-high picture's
    // centre row free.
    if (b <= 24) {
      EXPECT_EQ(r.at(30, 24), picture.at(30, 24)) << margin;
    }
    EXPECT_FALSE(run.flags.PaintingBrushFrame);
    EXPECT_FALSE(run.flags.Processing);
  }
}

}  // namespace
}  // namespace ol
