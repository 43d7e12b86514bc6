/*
 * Checks DrawFramePreview, which draws a 200 x 200 preview of a magenta source under each frame
 * style. Simple and lined styles show fill bands with the source beginning at half the margin.
 * Pictured styles draw a frame corner around the untinted source. Triptych panels lie on a
 * background chosen by the fill's lightness. Brushstroke frames either paint their bands, or show
 * only flat bands and repaint once when the margin is too large.
 */
#include "app/frame_preview.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

constexpr Bgr kMagenta{255, 0, 255}, kGreen{0, 255, 0}, kBlue{255, 0, 0};

struct FramePreviewTest : ::testing::Test {
  test::TestRun run;
  FrameSettings frames;
  Raster source{400, 300};
  Raster preview{200, 200};
  Colour fill = 0x00FF00, line = 0xFF0000;
  void SetUp() override { source.fill(kMagenta); }
  void draw() {
    DrawFramePreview(preview, FramePreviewScene{source, frames, fill, line, run.store}, run.ctx);
  }
};

TEST_F(FramePreviewTest, SimpleAndLinedShowTheFillBandsAndTheSourceAtHalfTheMargin) {
  frames.Margin = 40;
  for (int style : {kSimpleFrame, kLinedFrame}) {
    frames.FrameStyle = style;
    draw();
    // The outermost pixels are black, and the green fill only starts a few pixels in.
    EXPECT_EQ(preview.at(0, 0), kBlack);
    EXPECT_EQ(preview.at(1, 100), kBlack);
    EXPECT_EQ(preview.at(5, 100), kGreen);
    EXPECT_EQ(preview.at(100, 10), kGreen);
    // With margin 40 the source shows from (20, 20), half the margin.
    EXPECT_EQ(preview.at(20, 20), kMagenta);
    EXPECT_EQ(preview.at(19, 100), kGreen);
    // Only the lined style puts a blue line just outside the source, at 18.
    EXPECT_EQ(preview.at(18, 100), style == kLinedFrame ? kBlue : kGreen) << style;
    EXPECT_EQ(preview.at(100, 18), style == kLinedFrame ? kBlue : kGreen) << style;
  }
}

TEST_F(FramePreviewTest, PicturedStylesShowTheFrameCornerAndTheSourceInTheOpening) {
  frames.Margin = 0;
  frames.FrameStyle = kRealisticFrame;
  draw();
  EXPECT_EQ(preview.at(197, 197), kMagenta);
  const Bgr wood = preview.at(20, 20);
  EXPECT_FALSE(IsOpening(wood));
  EXPECT_NE(wood, kGreen);
  frames.FrameStyle = kColouredFrame;
  // The tint raises red by 255 and lowers green by 255, which the frame's corner pixel reflects at
  // its limits.
  frames.Tint = FrameTint{255, -255, 0};
  draw();
  EXPECT_EQ(preview.at(20, 20).r, 255);
  EXPECT_EQ(preview.at(20, 20).g, 0);
  EXPECT_EQ(preview.at(197, 197), kMagenta) << "the source is not tinted";
}

TEST_F(FramePreviewTest, TriptychFillsTheBandItsShapeGives) {
  frames.FrameStyle = kTriptychFrame;
  frames.Margin = 150;
  frames.PanelSpacing = 75;
  draw();
  // A margin of 150 with spacing 75 leaves the panels on rows 30 to 169. White shows above and
  // below them when the fill is dark.
  EXPECT_EQ(preview.at(100, 29), kWhite) << "a dark fill has a white background";
  EXPECT_NE(preview.at(100, 30), kWhite);
  EXPECT_NE(preview.at(100, 169), kWhite);
  EXPECT_EQ(preview.at(100, 170), kWhite);
  fill = 0xFFFFFF;
  draw();
  EXPECT_EQ(preview.at(100, 20), (Bgr{128, 128, 128})) << "a light fill has a grey one";
}

TEST_F(FramePreviewTest, BrushstrokesAboveTheLimitShowOnlyTheBands) {
  frames.FrameStyle = kBrushstrokeFrame;
  frames.Margin = 400;
  int repaints = 0;
  // Above the margin limit the callback must be called exactly once, the whole preview shows plain
  // fill, and the painting flag stays clear.
  DrawFramePreview(preview, FramePreviewScene{source, frames, fill, line, run.store}, run.ctx,
                   [&] { ++repaints; });
  EXPECT_EQ(repaints, 1);
  for (int y = 2; y < 198; y += 7)
    for (int x = 2; x < 198; x += 7) ASSERT_EQ(preview.at(x, y), kGreen) << x << "," << y;
  EXPECT_FALSE(run.flags.PaintingBrushFrame);
}

TEST_F(FramePreviewTest, BrushstrokesPaintTheBandsAndLeaveTheFlagSet) {
  frames.FrameStyle = kBrushstrokeFrame;
  frames.Margin = 20;
  source = test::MakeTestPicture(300, 300);
  draw();
  EXPECT_TRUE(run.flags.PaintingBrushFrame);
  EXPECT_FALSE(run.flags.Processing);
  // Past the bands the preview shows the source offset by half the margin: (150, 150) shows (140,
  // 140).
  EXPECT_EQ(preview.at(150, 150), source.at(140, 140)) << "beyond the bands the source stays";
}

}  // namespace
}  // namespace ol
