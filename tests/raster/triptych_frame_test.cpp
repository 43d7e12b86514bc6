/*
 * Tests AddTriptychFrame, which cuts a picture into three equal panels and lays them on a fill
 * colour with a margin and spacing, shading each panel's top and left edges. It also tests
 * ShadePanelEdges, which draws that shading for one rectangle. Sizes, panel positions, shading
 * steps and clipping are checked against fixed numbers.
 */
#include "raster/triptych_frame.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

constexpr Bgr kFill{10, 20, 30};

// A flat grey picture, 200 unless given, so the shading shows up as plain subtraction.
Raster Grey(int w, int h, std::uint8_t v = 200) {
  Raster r(w, h);
  r.fill(Bgr{v, v, v});
  return r;
}

TEST(TriptychFrame, PanelsSitAtTheirColumnsOnTheFill) {
  Raster picture = test::MakeTestPicture(300, 200);
  Raster framed = picture;
  // 300 by 200 with margin 20 and spacing 10 gives 339 by 220, with 100-wide panels starting at
  // columns 10, 120 and 230, all on row 10.
  AddTriptychFrame(framed, 20, 10, kFill);
  ASSERT_EQ(framed.width(), 339);
  ASSERT_EQ(framed.height(), 220);
  const int starts[] = {10, 120, 230};
  for (int k = 0; k < 3; ++k) {
    const int left = starts[k];
    // Past the shaded bands the panel is the picture itself.
    EXPECT_EQ(framed.at(left + 50, 10 + 50), picture.at(k * 100 + 50, 50)) << k;
    EXPECT_EQ(framed.at(left + 99, 10 + 198), picture.at(k * 100 + 99, 198)) << "last copied pixel " << k;
    EXPECT_EQ(framed.at(left + 100, 60), kFill) << "gap right of panel " << k;
    EXPECT_EQ(framed.at(left - 1, 60), kFill) << "gap left of panel " << k;
    // Each panel copies 199 rows; row 199 of the picture would land on framed row 209, which holds
    // fill.
    EXPECT_EQ(framed.at(left + 50, 10 + 199), kFill) << "the last picture row is left out";
  }
  EXPECT_EQ(framed.at(5, 5), kFill);
}

TEST(TriptychFrame, ShadowIsEightyAtTheCornerAndFadesInward) {
  Raster framed = Grey(300, 200);
  AddTriptychFrame(framed, 20, 10, kFill);
  // The darkening is 80 at the corner and falls by 8 per pixel: 64 at distance 2 and none at
  // distance 10.
  EXPECT_EQ(framed.at(10, 10).r, 200 - 80) << "corner, left band";
  EXPECT_EQ(framed.at(15, 12).g, 200 - 64) << "top band at dy 2";
  EXPECT_EQ(framed.at(12, 15).b, 200 - 64) << "left band at dx 2";
  EXPECT_EQ(framed.at(30, 20).r, 200) << "distance 10 is not darkened";
  EXPECT_EQ(framed.at(109, 150).r, 200) << "the right edge is not shaded";
  EXPECT_EQ(framed.at(120, 10).r, 200 - 80) << "the second panel is shaded too";
}

TEST(TriptychFrame, SizesAtTheEdges) {
  struct Case {
    int w, h, margin, spacing, outW, outH;
  };
  // The cases fit width w + margin + 2 * spacing - 1 and height h + margin; a 2-wide picture gives
  // 0-wide panels and a result 1 wide.
  for (Case c : {Case{301, 200, 20, 10, 340, 220}, Case{300, 200, 0, 10, 319, 200}, Case{2, 5, 0, 0, 1, 5}}) {
    Raster framed = Grey(c.w, c.h);
    AddTriptychFrame(framed, c.margin, c.spacing, kFill);
    EXPECT_EQ(framed.width(), c.outW) << c.w << " " << c.margin;
    EXPECT_EQ(framed.height(), c.outH) << c.w << " " << c.margin;
  }
  // 301 wide: panels are 100 wide and the picture's last column is dropped.
  Raster picture = test::MakeTestPicture(301, 50);
  Raster framed = picture;
  AddTriptychFrame(framed, 20, 10, kFill);
  EXPECT_EQ(framed.at(230 + 99, 30), picture.at(299, 20));
  EXPECT_EQ(framed.at(230 + 100, 30), kFill);
  // A zero margin still adds a bottom row: the fill below the panels.
  Raster flat = Grey(30, 12);
  AddTriptychFrame(flat, 0, 4, kFill);
  EXPECT_EQ(flat.at(23, 11), (Bgr{2, 12, 22})) << "fill, with the left band's last step of 8";
  EXPECT_EQ(flat.width(), 37);
}

TEST(ShadePanelEdges, ClipsARectangleReachingPastTheRaster) {
  Raster r = Grey(8, 8);
  // The rectangle starts two pixels left of the raster, so column 0 is its dx 2 and row 3 its top
  // edge: (0,3) lies on the top band at dy 0, and (0,7) on the left band at dx 2.
  ShadePanelEdges(r, -2, 3, 20, 20);
  EXPECT_EQ(r.at(0, 3).r, 200 - 80 + 0) << "top band at dy 0";
  EXPECT_EQ(r.at(0, 7).r, 200 - 64) << "left band at dx 2";
}

}  // namespace
}  // namespace ol
