#include "raster/pictured_frame.h"

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "tests/test_support.h"

namespace ol {
namespace {

constexpr Bgr kWood{40, 80, 120};

// A frame of the wood colour with a white opening over the given columns
// and rows (inclusive).
Raster FramePicture(int w, int h, int x0, int x1, int y0, int y1) {
  Raster f(w, h);
  f.fill(kWood);
  FillRect(f, Rect{x0, y0, x1 + 1, y1 + 1}, kWhite);
  return f;
}

TEST(PicturedFrame, OpeningTestIsLedByTheBlueByte) {
  EXPECT_TRUE(IsOpening(Bgr{211, 0, 0}));
  EXPECT_TRUE(IsOpening(Bgr{210, 240, 0}));
  EXPECT_FALSE(IsOpening(Bgr{210, 239, 255}));
  EXPECT_FALSE(IsOpening(Bgr{205, 229, 236})) << "a cream mat reads as frame";
}

TEST(PicturedFrame, FindsTheMarginsAroundTheOpening) {
  const FrameOpening o = FindFrameOpening(FramePicture(400, 300, 50, 349, 40, 259));
  EXPECT_EQ(o.left, 50);
  EXPECT_EQ(o.right, 48);
  EXPECT_EQ(o.top, 40);
  EXPECT_EQ(o.bottom, 38);
  // A dark start point gives no margin on that side; an opening reaching
  // the edge stops one pixel short of it.
  Raster dark(40, 40);
  dark.fill(kWood);
  const FrameOpening none = FindFrameOpening(dark);
  EXPECT_EQ(none.left + none.right + none.top + none.bottom, 0);
  const FrameOpening open = FindFrameOpening(FramePicture(40, 40, 0, 39, 0, 39));
  EXPECT_EQ(open.left, 1);
  EXPECT_EQ(open.right, 40 - 38 - 3);
}

TEST(PicturedFrame, ScalesTheFrameSoThatTheOpeningTakesTheDrawing) {
  Raster drawing = test::MakeTestPicture(1000, 800);
  Raster bmp = drawing;
  FitIntoFrame(bmp, FramePicture(400, 300, 50, 349, 40, 259));
  ASSERT_EQ(bmp.width(), 1324);
  ASSERT_EQ(bmp.height(), 1080);
  EXPECT_EQ(bmp.at(165, 144), drawing.at(0, 0));
  EXPECT_EQ(bmp.at(165 + 999, 144 + 799), drawing.at(999, 799));
  EXPECT_EQ(bmp.at(160, 500), kWood);
  EXPECT_EQ(bmp.at(600, 138), kWood);
  EXPECT_EQ(bmp.at(1323, 1079), kWood);
}

TEST(PicturedFrame, TurnsALandscapeFrameOnlyForAPortraitDrawing) {
  Raster portrait = test::MakeTestPicture(60, 100);
  FitIntoFrame(portrait, FramePicture(160, 120, 20, 139, 20, 99));
  EXPECT_LT(portrait.width(), portrait.height());
  // A portrait frame around a landscape drawing keeps its margins where
  // they are: left 10, top 30.
  Raster drawing = test::MakeTestPicture(100, 60);
  Raster landscape = drawing;
  FitIntoFrame(landscape, FramePicture(120, 160, 10, 99, 30, 139));
  ASSERT_EQ(landscape.width(), 130);
  ASSERT_EQ(landscape.height(), 84);
  EXPECT_EQ(landscape.at(10, 16), drawing.at(0, 0));
}

TEST(PicturedFrame, TintChangesTheFrameButNotTheDrawing) {
  Raster drawing = test::MakeTestPicture(100, 80);
  Raster bmp = drawing;
  FitIntoFrame(bmp, FramePicture(120, 100, 10, 109, 10, 89), FrameTint{255, -255, 0});
  EXPECT_EQ(bmp.at(2, 2), (Bgr{kWood.b, 0, 255}));
  const Bgr inside = bmp.at(bmp.width() / 2, bmp.height() / 2);
  bool found = false;
  for (int y = 0; y < drawing.height() && !found; ++y)
    for (int x = 0; x < drawing.width() && !found; ++x) found = drawing.at(x, y) == inside;
  EXPECT_TRUE(found) << "the drawing keeps its own colours";
}

}  // namespace
}  // namespace ol
