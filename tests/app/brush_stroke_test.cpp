/*
 * Checks the manual retouch brush in two layers. The first layer is its geometry helpers: patch
 * side, picture position, frame offset, stroke box, mask blending, edge scrolling and centring.
 * The second is whole strokes through BrushStroke: stamps tint the drawing while the stroke lasts,
 * and end() restores the recorded snapshot, re-renders the mask's box with the current effect,
 * blends it in by the mask, records one history step and empties the mask. StrokeScene supplies a
 * grey drawing over a test picture with effect 14, so every rendered pixel can be compared
 * straight with the source.
 */
#include "app/brush_stroke.h"

#include <gtest/gtest.h>

#include "app/brush_edge_scroll.h"
#include "app/manual_brush_render.h"
#include "app/program.h"
#include "tests/test_support.h"

namespace ol {
namespace {

TEST(BrushStrokeGeometry, PatchSideAndPicturePosition) {
  struct Side {
    int size, side;
  } sides[] = {{99, 100}, {100, 100}, {5, 6}, {199, 200}};
  // Odd sizes round up to the next even side (5 gives 6, 99 gives 100), and even sizes stay as
  // they are.
  for (const Side& s : sides) EXPECT_EQ(BrushPatchSide(s.size), s.side) << s.size;
  // These three cases fit v * 100 / zoom truncated: 100 at zoom 50 gives 200, and 7 at zoom 300
  // gives 700 / 300 = 2.
  EXPECT_EQ(PicturePosition(100, 50), 200);
  EXPECT_EQ(PicturePosition(60, 50), 120);
  EXPECT_EQ(PicturePosition(7, 300), 2);
}

TEST(BrushStrokeGeometry, FrameOffsetOnlyWhenTheDrawingIsLargerBothWays) {
  // The offset is half the difference on each axis: (300 - 200) / 2 = 50 and (201 - 100) / 2 = 50,
  // the odd pixel dropped.
  EXPECT_EQ(FrameOffsetOf(300, 201, 200, 100, 100).x, 50);
  EXPECT_EQ(FrameOffsetOf(300, 201, 200, 100, 100).y, 50);
  // At zoom 50 the halved difference (150 - 100) / 2 = 25 comes back as 50 picture pixels.
  EXPECT_EQ(FrameOffsetOf(150, 100, 100, 50, 50).x, 50);  // control sizes at zoom 50
  // The heights are equal here, so neither axis gets an offset.
  EXPECT_EQ(FrameOffsetOf(300, 100, 200, 100, 100).x, 0);
  EXPECT_EQ(FrameOffsetOf(300, 100, 200, 100, 100).y, 0);
}

TEST(BrushStrokeGeometry, BoxReachesTenOutAndStopsAtTheDrawingsEdges) {
  struct Case {
    int x, y;
    Rect box;
  } cases[] = {{20, 15, {10, 5, 30, 25}}, {0, 0, {0, 0, 10, 10}}, {39, 29, {29, 19, 40, 30}}};
  for (const Case& c : cases) {
    BrushMask mask(40, 30);
    mask.at(c.x, c.y) = 254;
    std::optional<Rect> box = StrokeBox(mask);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->left, c.box.left);
    EXPECT_EQ(box->top, c.box.top);
    EXPECT_EQ(box->right, c.box.right);
    EXPECT_EQ(box->bottom, c.box.bottom);
  }
  // A mask with no marked pixel gives no box at all.
  EXPECT_FALSE(StrokeBox(BrushMask(40, 30)));
}

TEST(BrushStrokeGeometry, BlendWeighsOldAgainstNewByTheMask) {
  Raster old(3, 1), fresh(3, 1);
  old.fill(Bgr{200, 200, 200});
  fresh.fill(Bgr{10, 10, 10});
  BrushMask mask(10, 10);
  // The patch sits at (5, 2) in the mask. The mask value is the old pixel's weight: 255 keeps 200,
  // 0 takes the new 10, and 128 mixes the two as the last expectation works out.
  mask.at(5, 2) = 255, mask.at(6, 2) = 0, mask.at(7, 2) = 128;
  BlendByMask(old, fresh, mask, 5, 2);
  EXPECT_EQ(old.at(0, 0).g, 200);
  EXPECT_EQ(old.at(1, 0).g, 10);
  EXPECT_EQ(old.at(2, 0).g, (200 * 128 + 10 * 127) / 255);
}

TEST(BrushStrokeGeometry, EdgeScrollSpeedsUpTowardTheEdgeAndNeverPastTheDrawing) {
  const PaneSize pane{400, 300};
  struct Case {
    Placement before;
    int cx, cy;
    int left, top;
  } cases[] = {
      {{-100, -100, 800, 600}, 0, 150, -83, -100},   // left edge: 50 div 3 + 1
      {{-100, -100, 800, 600}, 49, 150, -99, -100},  // the strip's inner line: 1
      {{-100, -100, 800, 600}, 200, 299, -100, -117},
      {{0, 0, 800, 600}, 0, 0, 0, 0},                  // top and left already inside
      {{-400, -300, 800, 600}, 399, 299, -400, -300},  // right and bottom already showing
      {{-100, -100, 800, 600}, 200, 150, -100, -100},
  };
  for (const Case& c : cases) {
    Placement d = c.before;
    const bool moved = BrushEdgeScroll(d, pane, c.cx, c.cy);
    // The return value must report exactly whether either coordinate changed.
    EXPECT_EQ(moved, c.left != c.before.left || c.top != c.before.top);
    EXPECT_EQ(d.left, c.left) << c.cx << "," << c.cy;
    EXPECT_EQ(d.top, c.top) << c.cx << "," << c.cy;
  }
  Placement source{0, 0, 300, 201};
  // Centring puts the 300 x 201 source at (800 - 300) / 2 = 250 and (600 - 201) / 2 = 199 inside
  // the placement, offset by its -83, -100.
  CentreOn(source, Placement{-83, -100, 800, 600});
  EXPECT_EQ(source.left, -83 + 250);
  EXPECT_EQ(source.top, -100 + 199);
}

// Boxes are at least 10 pixels a side, or the whole of a smaller drawing.
TEST(ManualBrushRender, EveryCodeGivesAnOutputOfThePatchesSize) {
  // The 1 x 1 case together with the point (300, 200) far outside the picture checks that no
  // effect code changes the output's size at the smallest inputs.
  for (auto [w, h] : {std::pair{30, 24}, {10, 10}, {1, 1}})
    for (int code = 0; code < kEffectCount; ++code) {
      test::TestRun run;
      run.flags.ManualBrushMode = true;
      run.flags.Processing = true;
      run.settings.selectRow(EffectSettings::RowOfCode(code));
      run.settings.switchEffect();
      Raster src = test::MakeTestPicture(w, h), dst = src;
      ProcessManualBrush(src, dst, 300, 200, run.ctx);
      EXPECT_EQ(dst.width(), w) << code;
      EXPECT_EQ(dst.height(), h) << code;
    }
}

// A grey drawing over a picture, recorded, with code 14 (the source as it
// stands, no finishing) as the current effect.
struct StrokeScene {
  Program program;
  RetouchBrush brush;
  BrushMask mask;
  StrokeScene() { use(test::MakeTestPicture(60, 40), 60, 40); }
  void use(Raster source, int drawingWidth, int drawingHeight) {
    program.doc.source = std::move(source);
    program.doc.drawing = Raster(drawingWidth, drawingHeight);
    program.doc.drawing.fill(Bgr{128, 128, 128});
    // Recording the grey drawing gives end() a snapshot to restore and a position that the later
    // history checks count from.
    program.history.SaveToHistory(kHistoryDrawing, program.doc);
    program.settings.EffectIndex = 14;
    program.flags.ManualBrushMode = true;
    // Size 6 puts the tip's reach at 3 pixels either side of the centre, as the stamp box 7..13
    // around (10, 10) shows.
    brush.Size = 6;
    mask = BrushMask(drawingWidth, drawingHeight);
  }
  // Each call builds a fresh stroke over the scene's pipeline, mask, brush and the retouch tip
  // from the store.
  BrushStroke stroke() { return BrushStroke(program.pipeline, mask, brush, program.store.retouchTip()); }
};

struct StrokeTest : ::testing::Test, StrokeScene {};

TEST_F(StrokeTest, AClickStampsOnceAndReRendersOnlyItsBox) {
  const int before = program.history.HistoryPosition();
  stroke().end(30, 20, {});
  const Raster& d = program.doc.drawing;
  EXPECT_EQ(d.at(30, 20), program.doc.source.at(30, 20));  // the tip's heart takes the effect wholly
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 60; ++x)
      if (x < 17 || x >= 43 || y < 7 || y >= 33) {
        ASSERT_LE(std::abs(d.at(x, y).g - 128), 1) << x << "," << y;
      }
  EXPECT_EQ(program.history.HistoryPosition(), before + 1);
  EXPECT_FALSE(StrokeBox(mask));
  EXPECT_FALSE(program.flags.Processing);
  // Effect 14 stays the running effect after the merge, unlike effect 13 further down.
  EXPECT_EQ(program.flags.RunningEffect, 14);
}

TEST_F(StrokeTest, StampsTintUntilTheReleaseRestoresTheSnapshot) {
  BrushStroke s = stroke();
  const Rect painted = s.stamp(10, 10);
  EXPECT_EQ(painted.left, 7);
  EXPECT_EQ(painted.bottom, 13);
  // A stamp only tints the drawing and starts no processing. Rendering waits for end().
  EXPECT_EQ(program.doc.drawing.at(10, 10), (Bgr{150, 0, 150}));
  EXPECT_FALSE(program.flags.Processing);
  s.end(50, 30, {});
  // The release restores the snapshot, so the tint is gone, and re-renders both stamped spots from
  // the source.
  EXPECT_EQ(program.doc.drawing.at(10, 10), program.doc.source.at(10, 10));
  EXPECT_EQ(program.doc.drawing.at(50, 30), program.doc.source.at(50, 30));
  // (30, 5) lies inside the box spanning both stamps but under neither, so it keeps the snapshot's
  // grey.
  EXPECT_LE(std::abs(program.doc.drawing.at(30, 5).g - 128), 1);  // inside the box, beyond the brush
}

TEST_F(StrokeTest, MergeClearsTheRunningEffectItself) {
  program.settings.EffectIndex = 13;
  stroke().end(30, 20, {});
  EXPECT_EQ(program.flags.RunningEffect, 0);
}

TEST_F(StrokeTest, FramedDrawingShiftsTheSourceBoxByTheFrame) {
  use(test::MakeTestPicture(40, 30), 80, 70);
  const FrameOffset offset = FrameOffsetOf(80, 70, 40, 30, 100);
  // An 80 x 70 drawing over a 40 x 30 source has the frame offset (20, 20), so drawing pixel (30,
  // 30) is rendered from source pixel (10, 10).
  stroke().end(30, 30, offset);
  EXPECT_EQ(program.doc.drawing.at(30, 30), program.doc.source.at(10, 10));
}

// A mask of another size than the drawing (made before the drawing changed)
// takes the drawing's size: brushes of either extreme, at the corners and
// edges, re-render the stamp's heart and record the stroke.
TEST(BrushStrokeEnd, AStaleMaskTakesTheDrawingsSizeAtItsCornersAndEdges) {
  // The mask sizes include one smaller than the drawing, one larger, and an empty 0 x 0. Each must
  // be resized to the drawing's 60 x 40.
  const std::pair<int, int> masks[] = {{20, 10}, {200, 100}, {0, 0}};
  // These are the four corners and two edge midpoints of the 60 x 40 drawing, where the box is
  // clipped hardest.
  const std::pair<int, int> places[] = {{0, 0}, {59, 39}, {59, 0}, {0, 39}, {30, 0}, {59, 20}};
  for (auto [mw, mh] : masks)
    for (int size : {kMinBrushSize, kMaxBrushSize})
      for (auto [x, y] : places) {
        StrokeScene scene;
        scene.mask = BrushMask(mw, mh);
        scene.brush.Size = size;
        const Program& p = scene.program;
        const int position = p.history.HistoryPosition();
        ASSERT_NO_THROW(scene.stroke().end(x, y, {})) << mw << " " << size << " " << x << "," << y;
        EXPECT_EQ(scene.mask.width(), 60);
        EXPECT_EQ(scene.mask.height(), 40);
        EXPECT_EQ(p.doc.drawing.at(x, y), p.doc.source.at(x, y)) << x << "," << y;
        EXPECT_EQ(p.history.HistoryPosition(), position + 1);
      }
}

TEST_F(StrokeTest, AStrokeWhollyOutsideTheDrawingChangesNothing) {
  const Raster before = program.doc.drawing;
  const int position = program.history.HistoryPosition();
  // A stamp at x = -100 marks no mask pixel inside the drawing, so there is no box, no change and
  // no history step.
  stroke().end(-100, 15, {});
  EXPECT_EQ(program.doc.drawing, before);
  EXPECT_EQ(program.history.HistoryPosition(), position);
}

}  // namespace
}  // namespace ol
