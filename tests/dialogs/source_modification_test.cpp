/*
 * Tests the source-modification dialog. ApplySourceAdjustments must match a hand-built chain of
 * raster operations for each slider. Dragging must move the preview crop while keeping it inside
 * the source, and PreviewCrop must draw the crop with a border and white past the source edge.
 */
#include "dialogs/source_modification.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/canvas.h"
#include "platform/canvas_fill.h"
#include "raster/blur.h"
#include "raster/median_smooth.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// A slider setting and a lambda that applies the same operations by hand to a copy of the picture.
struct ChainCase {
  const char* name;
  SourceAdjustments values;
  std::function<void(Raster&, RunContext&)> expected;
};

// Mapping shown by the cases: negative contrast is ContrastAroundLevel at 127, positive contrast
// doubles (40 to 80), median n uses window n + 2, blur -5 is two 3×3 blurs plus three softens, and
// positive Bs sharpens that many times. Combined, the order is median, brightness, contrast,
// saturation, sharpen.
TEST(SourceModificationTest, EachSliderRunsItsOperations) {
  const ChainCase cases[] = {
      {"nothing moved", {}, [](Raster&, RunContext&) {}},
      {"contrast -40", {.Con = -40}, [](Raster& r, RunContext&) { ContrastAroundLevel(r, 127, -40); }},
      {"contrast +40", {.Con = 40}, [](Raster& r, RunContext& c) { IncreaseContrast(r, 80, c); }},
      {"median 1", {.Med = 1}, [](Raster& r, RunContext&) { r = MedianSmooth(r, 3); }},
      {"median 9", {.Med = 9}, [](Raster& r, RunContext&) { r = MedianSmooth(r, 11); }},
      {"blur -5",
       {.Bs = -5},
       [](Raster& r, RunContext&) {
         // The comma operator just runs the calls in order.
         Blur3x3(r), Blur3x3(r);
         Soften(r), Soften(r), Soften(r);
       }},
      {"blur -2", {.Bs = -2}, [](Raster& r, RunContext&) { Soften(r), Soften(r); }},
      {"sharpen 3", {.Bs = 3}, [](Raster& r, RunContext&) { Sharpen(r), Sharpen(r), Sharpen(r); }},
      {"all in order",
       {.Lum = 30, .Con = -20, .Sat = 50, .Bs = 1, .Med = 2},
       [](Raster& r, RunContext& c) {
         r = MedianSmooth(r, 4);
         ChangeBrightness(r, 30);
         ContrastAroundLevel(r, 127, -20);
         ChangeSaturation(r, 50, c);
         Sharpen(r);
       }},
  };
  const Raster picture = test::MakeTestPicture(64, 48);
  for (const ChainCase& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestRun run;
    // Both copies start from the same picture, with the run's own context.
    Raster expected = picture;
    c.expected(expected, run.ctx);
    Raster actual = picture;
    ApplySourceAdjustments(actual, c.values, run.ctx);
    EXPECT_EQ(actual, expected);
  }
}

TEST(SourceModificationTest, DraggingKeepsTheCropInsideTheSource) {
  SourceModification m;
  m.PreviewX = 5;
  m.PendingChange = 3;
  m.FormShow();
  // FormShow puts the crop at x 110 and sets PendingChange to -1.
  EXPECT_EQ(m.PreviewX, 110);
  EXPECT_EQ(m.PendingChange, -1);

  const Raster wide(400, 300);
  m.beginDrag(50, 50);
  // The crop moves against the pointer: 10 left moves it 10 right to 120, and 10 down would take y
  // below 0, so it stays at 0.
  m.dragTo(40, 60, wide);  // against the pointer
  EXPECT_EQ(m.PreviewX, 120);
  EXPECT_EQ(m.PreviewY, 0);
  m.dragTo(-1000, -1000, wide);
  // The far drag clamps to the source size minus the 150-pixel crop: 400 − 150 and 300 − 150.
  EXPECT_EQ(m.PreviewX, 250);
  EXPECT_EQ(m.PreviewY, 150);

  const Raster narrow(100, 300);
  m.FormShow();
  m.beginDrag(0, 0);
  m.dragTo(-5, -5, narrow);
  // A source narrower than the crop pins x at 0.
  EXPECT_EQ(m.PreviewX, 0);
  EXPECT_EQ(m.PreviewY, 5);
  m.endDrag();
  m.dragTo(-50, -50, narrow);
  // After endDrag, further moves change nothing.
  EXPECT_EQ(m.PreviewY, 5);
}

TEST(SourceModificationTest, PreviewCropHasABorderAndWhitePastTheSource) {
  Raster source(200, 200);
  FillRect(source, Rect{0, 0, 200, 200}, Bgr{10, 200, 30});
  // x 110 in a 200-wide source leaves the crop's columns from 90 past the source edge.
  const Raster crop = PreviewCrop(source, 110, 0);
  ASSERT_EQ(crop.width(), 150);
  // The black border is two pixels thick on every side.
  for (Point p : {Point{0, 0}, Point{1, 75}, Point{149, 149}, Point{148, 10}, Point{75, 1}})
    EXPECT_EQ(crop.scanLine(p.y)[p.x], kBlack) << p.x << "," << p.y;
  EXPECT_EQ(crop.scanLine(75)[50], (Bgr{10, 200, 30}));
  // Column 100 is source column 210, past the edge, so it is white.
  EXPECT_EQ(crop.scanLine(75)[100], kWhite);
}

}  // namespace
}  // namespace ol
