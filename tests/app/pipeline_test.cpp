/*
 * Tests the effect pipeline that the program's timer tick drives, and Finalize, the finishing step
 * that fits, frames and writes text into the drawing. The ProgramTest fixture gives a program a 31
 * x 21 source and a copy of it as the drawing. EffectTimerTick runs the effect chosen by
 * settings.EffectIndex and then finishes. The flags AbortRequested, RunningEffect and Processing
 * gate a run and report on it. PaneView subclasses record what the pipeline asks of the display.
 * Hooks such as pumpMessages, recollapseParameters and closeTextWindow are replaced to observe the
 * pipeline's calls or to force a cancel.
 */
#include "app/pipeline.h"

#include <gtest/gtest.h>

#include "app/drivers.h"
#include "app/program.h"
#include "settings/frame_settings.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct ProgramTest : ::testing::Test {
  Program program;
  void SetUp() override {
    program.doc.source = test::MakeTestPicture(31, 21);
    program.doc.drawing = program.doc.source;
  }
};

TEST_F(ProgramTest, StartsWithTwoSnapshotsAndNothingToUndo) {
  // A new program holds two snapshots with nothing before or after them, so neither undo nor redo
  // is offered.
  EXPECT_EQ(program.history.HistoryPosition(), 2);
  EXPECT_FALSE(program.history.undoAvailable());
  EXPECT_FALSE(program.history.redoAvailable());
}

TEST_F(ProgramTest, TimerWaitsWhileAbortIsSetOrAnEffectStillPaints) {
  program.flags.AbortRequested = true;
  // While abort is set or an effect is still running, the tick returns false and records nothing.
  EXPECT_FALSE(program.pipeline.EffectTimerTick());
  program.flags.AbortRequested = false;
  program.flags.RunningEffect = 22;
  EXPECT_FALSE(program.pipeline.EffectTimerTick());
  EXPECT_EQ(program.history.HistoryPosition(), 2);
}

TEST_F(ProgramTest, CodeOutsideTheTableRunsNothingButRecordsTheDrawing) {
  // -1 and 27 lie outside the effect codes; each tick still returns true, clears Processing and
  // records the unchanged drawing, taking the position from 2 to 4.
  for (int code : {-1, 27}) {
    program.settings.EffectIndex = code;
    program.flags.Processing = true;
    Raster before = program.doc.drawing;
    EXPECT_TRUE(program.pipeline.EffectTimerTick());
    EXPECT_FALSE(program.flags.Processing);
    EXPECT_EQ(program.doc.drawing, before);
  }
  EXPECT_EQ(program.history.HistoryPosition(), 4);
}

TEST_F(ProgramTest, PencilSketch2RendersTheDrawingAtTheSourceSize) {
  program.settings.EffectIndex = 1;
  // Code 1 renders at the source's width of 31, asks for the parameters to be shown again and
  // records an entry that can be undone.
  ASSERT_TRUE(program.pipeline.EffectTimerTick());
  EXPECT_EQ(program.doc.drawing.width(), 31);
  EXPECT_NE(program.doc.drawing, program.doc.source);
  EXPECT_TRUE(program.doc.ReshowParameters);
  EXPECT_TRUE(program.history.undoAvailable());
}

TEST(Drivers, EveryEffectCodeHasExactlyOneDriver) {
  for (int code = 0; code < kEffectCount; ++code) {
    const DriverSpec* d = DriverFor(code);
    ASSERT_NE(d, nullptr) << code;
    EXPECT_EQ(d->code, code);
  }
  // Codes 8 and 9 share one step list.
  EXPECT_EQ(DriverFor(8)->steps, DriverFor(9)->steps);
  EXPECT_EQ(DriverFor(27), nullptr);
}

TEST_F(ProgramTest, NoEffectChangesTheSource) {
  // The paint textures are loaded first, since every effect code is run here.
  program.store.LoadPaintTextures();
  program.doc.source = test::MakeTestPicture(48, 36);
  const Raster source = program.doc.source;
  for (int code = 0; code < kEffectCount; ++code) {
    program.doc.drawing = test::MakeTestPicture(48, 36);
    program.settings.selectRow(EffectSettings::RowOfCode(code));
    program.settings.switchEffect();
    // Both flags are reset before each tick, since the tick does nothing while either is set.
    program.flags.AbortRequested = false;
    program.flags.RunningEffect = 0;
    ASSERT_TRUE(program.pipeline.EffectTimerTick()) << code;
    EXPECT_EQ(program.doc.source, source) << code;
  }
}

TEST_F(ProgramTest, FinalizeFitsTheDrawingToTheSource) {
  struct Case {
    int dw, dh;
  };
  // Given as 0x0000FF, the fill shows as Bgr{0, 0, 255}, so the colour number is read in blue,
  // green, red order.
  program.settings.FrameFillColor = 0x0000FF;  // red
  // The cases are an equal size, 10 wider, 10 smaller on each side, and 1 larger on each side. A
  // 41-wide drawing is cropped about its centre with offset (41 - 31) / 2 = 5. A 21 x 11 drawing
  // is padded with its corner at (5, 5).
  for (Case c : {Case{31, 21}, Case{41, 21}, Case{21, 11}, Case{32, 22}}) {
    program.doc.drawing = test::MakeTestPicture(c.dw, c.dh);
    Raster drawn = program.doc.drawing;
    program.pipeline.Finalize();
    const Raster& out = program.doc.drawing;
    ASSERT_EQ(out.width(), 31);
    ASSERT_EQ(out.height(), 21);
    if (c.dw == 31) {
      EXPECT_EQ(out, drawn) << "equal sizes copy unchanged";
    }
    if (c.dw == 41) {
      EXPECT_EQ(out.at(0, 0), drawn.at(5, 0));
    }
    if (c.dw == 21) {
      EXPECT_EQ(out.at(0, 0), (Bgr{0, 0, 255})) << "padding takes the fill colour";
      EXPECT_EQ(out.at(5, 5), drawn.at(0, 0));
    }
  }
}

TEST_F(ProgramTest, CancelledRunKeepsThePartialDrawingUnframed) {
  program.doc.drawing = test::MakeTestPicture(40, 40);
  Raster partial = program.doc.drawing;
  program.flags.AbortRequested = true;
  program.flags.Processing = true;
  // On the cancel path the 40 x 40 partial drawing is not fitted to the 31 x 21 source, Processing
  // is cleared and no reshow is asked for.
  program.pipeline.Finalize();
  EXPECT_EQ(program.doc.drawing, partial);
  EXPECT_FALSE(program.flags.Processing);
  EXPECT_FALSE(program.doc.ReshowParameters);
}

struct ShownDrawingView : PaneView {
  Raster shown;
  void showDrawing(const Raster& r) override { shown = r; }
};

// Esc at an effect's first pump: whatever the driver had built, the pane
// shows the drawing the document keeps (what Save and the history get).
TEST(CancelledRun, ThePaneShowsTheDrawingTheDocumentKeeps) {
  ShownDrawingView view;
  Program program(&view);
  program.store.LoadPaintTextures();
  // The first pump sets abort, so any effect that pumps is cancelled right there.
  program.pipeline.pumpMessages = [&] { program.flags.AbortRequested = true; };
  int cancelled = 0;
  for (int code = 0; code < kEffectCount; ++code) {
    program.doc.source = test::MakeTestPicture(64, 48);
    program.doc.drawing = test::MakeTestPicture(30, 20);
    view.shown = program.doc.drawing;
    program.settings.selectRow(EffectSettings::RowOfCode(code));
    program.settings.switchEffect();
    program.flags.AbortRequested = false;
    program.flags.RunningEffect = 0;
    ASSERT_TRUE(program.pipeline.EffectTimerTick()) << code;
    // Abort stays set after the tick only for effects that pumped, and at least 10 effect codes
    // must do so.
    cancelled += program.flags.AbortRequested;
    // Whether or not the run was cancelled, the pane must end up showing the document's drawing.
    EXPECT_EQ(view.shown, program.doc.drawing) << "effect code " << code;
  }
  EXPECT_GE(cancelled, 10) << "most effects pump and so were cancelled";
}

TEST_F(ProgramTest, EveryFrameStyleFramesTheDrawing) {
  struct Case {
    int style;
    int width, height;  // 0: larger than the margin canvas, as the frame picture gives
  };
  program.settings.AddFrame = true;
  program.settings.FrameFillColor = 0x00FF00;
  // With margin 10, the simple, lined and brushstroke styles turn the 31 x 21 drawing into 41 x
  // 31.
  program.frames.Margin = 10;
  program.frames.PanelSpacing = 4;
  for (Case c :
       {Case{kSimpleFrame, 41, 31}, Case{kLinedFrame, 41, 31}, Case{kRealisticFrame, 0, 0},
        Case{kColouredFrame, 0, 0}, Case{kTriptychFrame, 31 + 8 + 9, 31}, Case{kBrushstrokeFrame, 41, 31}}) {
    program.frames.FrameStyle = c.style;
    program.doc.drawing = program.doc.source;
    program.pipeline.Finalize();
    const Raster& out = program.doc.drawing;
    if (c.width) {
      EXPECT_EQ(out.width(), c.width) << c.style;
      EXPECT_EQ(out.height(), c.height) << c.style;
    } else {
      EXPECT_GT(out.width(), 41) << c.style;
      EXPECT_GT(out.height(), 31) << c.style;
    }
    // The result size reported by the document follows the framed size for every style.
    EXPECT_EQ(program.doc.ResultWidth, out.width()) << c.style;
    EXPECT_EQ(program.doc.ResultHeight, out.height()) << c.style;
    EXPECT_FALSE(program.flags.Processing) << c.style;
  }
}

TEST_F(ProgramTest, SimpleFrameCentresTheDrawingInTheFillWithTwoRingsOverIt) {
  program.settings.AddFrame = true;
  program.settings.FrameFillColor = 0x00FF00;
  program.frames.Margin = 10;
  Raster drawn = program.doc.drawing;
  program.pipeline.Finalize();
  const Raster& out = program.doc.drawing;
  const Bgr green{0, 255, 0};
  // The 41 x 31 canvas puts the drawing at offset 5, so drawing column 2 lands at x 7. The rings
  // reach x 6 and cover the drawing's first two columns.
  EXPECT_EQ(out.at(2, 2), green);
  EXPECT_EQ(out.at(6, 10), green) << "the second ring covers the picture's second column";
  EXPECT_EQ(out.at(7, 10), drawn.at(2, 5));
}

struct CursorView : PaneView {
  std::string log;
  void setBusyCursor(bool on) override { log += on ? "busy " : "default "; }
  void setZoom(int percent) override { log += "zoom" + std::to_string(percent) + " "; }
  void showFrameCover(bool on) override { log += on ? "cover " : "uncover "; }
};

TEST(FrameFinishing, FrameStepsShowTheHourglassAndBrushstrokesACover) {
  CursorView view;
  Program program(&view);
  program.doc.source = test::MakeTestPicture(30, 20);
  program.doc.drawing = program.doc.source;
  program.settings.AddFrame = true;
  program.frames.FrameStyle = kRealisticFrame;
  program.frames.Margin = 0;
  program.pipeline.Finalize();
  // The realistic frame at margin 0 shows a busy cursor, resets the zoom to 100 and goes back to
  // the default cursor.
  EXPECT_EQ(view.log, "busy zoom100 default ");

  view.log.clear();
  program.doc.drawing = program.doc.source;
  program.frames.FrameStyle = kBrushstrokeFrame;
  program.frames.Margin = 20;
  program.pipeline.Finalize();
  // The brushstroke frame shows the cover and hides it again inside the busy period, and leaves
  // the zoom alone.
  EXPECT_EQ(view.log, "busy cover uncover default ") << "the brushstrokes are painted under the cover";
}

TEST_F(ProgramTest, CancelPathPutsTheResultSizeBackToTheSource) {
  program.settings.AddFrame = true;
  program.pipeline.Finalize();
  // With the default frame settings the framed result is 150 pixels wider than the source.
  ASSERT_EQ(program.doc.ResultWidth, 31 + 150);
  program.flags.AbortRequested = true;
  program.pipeline.Finalize();
  // The cancel path sets the result size back to the source's 31 x 21.
  EXPECT_EQ(program.doc.ResultWidth, 31);
  EXPECT_EQ(program.doc.ResultHeight, 21);
}

TEST_F(ProgramTest, OnlyAFinishedRunAsksForTheParametersWindowToCollapseAgain) {
  int asked = 0;
  program.pipeline.recollapseParameters = [&] { ++asked; };
  program.pipeline.Finalize();
  EXPECT_EQ(asked, 1);
  program.flags.AbortRequested = true;
  program.pipeline.Finalize();
  // Only the completed Finalize calls the recollapse hook; the cancelled one does not.
  EXPECT_EQ(asked, 1) << "the cancel path leaves the window alone";
}

TEST_F(ProgramTest, AddTextWritesTheTextAtTheRememberedPlaceAndRecordsIt) {
  program.doc.source = test::MakeTestPicture(240, 80);
  program.settings.AddText = true;
  // At position index 1 the text is expected in the top-left 160 x 40 area; every pixel outside it
  // must match the source.
  program.text.PositionIndex = 1;
  program.text.CanvasFont.Name = "DejaVu Sans";
  struct Case {
    bool stalePreview;
  };
  for (Case c : {Case{false}, Case{true}}) {
    program.doc.drawing = program.doc.source;
    // The stale case leaves a preview marked shown, over a 300 x 300 background larger than the
    // picture. Finalize must still write the text and clear the mark.
    if (c.stalePreview) {
      program.text.TextShown = true;
      program.text.BackgroundBitmap = Raster(300, 300);
    }
    const int position = program.history.HistoryPosition();
    int closed = 0;
    program.pipeline.closeTextWindow = [&] { ++closed; };
    program.pipeline.Finalize();
    const Raster& out = program.doc.drawing;
    // Writing the text records exactly one entry and closes the text window once.
    EXPECT_EQ(program.history.HistoryPosition(), position + 1);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(program.text.TextShown);
    // Both position bars end at 3.
    EXPECT_EQ(program.text.XBar.Position, 3);
    EXPECT_EQ(program.text.YBar.Position, 3);
    int changed = 0;
    for (int y = 0; y < out.height(); ++y)
      for (int x = 0; x < out.width(); ++x) {
        const bool nearText = x < 160 && y < 40;
        if (!nearText) {
          ASSERT_EQ(out.at(x, y), program.doc.source.at(x, y)) << x << "," << y;
        }
        changed += !(out.at(x, y) == program.doc.source.at(x, y));
      }
    EXPECT_GT(changed, 20);
  }
}

TEST_F(ProgramTest, AHeadlessRunWritesTheText) {
  program.settings.EffectIndex = 1;
  // The same seed before each tick makes the effect give the same picture, so the difference can
  // only come from the text.
  globalRandom().seed = 7;
  program.pipeline.EffectTimerTick();
  const Raster plain = program.doc.drawing;
  program.settings.AddText = true;
  program.doc.drawing = program.doc.source;
  globalRandom().seed = 7;
  program.pipeline.EffectTimerTick();
  EXPECT_EQ(program.doc.drawing.width(), plain.width());
  EXPECT_FALSE(program.doc.drawing == plain);
}

}  // namespace
}  // namespace ol
