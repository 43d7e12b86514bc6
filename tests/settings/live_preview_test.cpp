/*
 * Tests the live preview. A tick renders the chosen effect on a crop of the source into
 * preview.picture, inside two outlines, unless the run is busy, aborted or painting, or the window
 * is hidden. A render that is put off or cut short by an abort stays owed for a later tick.
 * Dragging moves the crop's X and Y within the source and returns a rising timer interval, and a
 * new source recentres the crop. The fixture shares one Document, EffectSettings, RunFlags and
 * store through PreviewEnv, so tests change those members and then tick.
 */
#include "settings/live_preview.h"

#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct LivePreviewTest : ::testing::Test {
  Document doc;
  EffectSettings settings;
  RunFlags flags;
  ResourceStore store;
  ProgressChannel progress;
  LivePreview preview;
  // Built from the fixture's members declared above it, which tests change between ticks; visible
  // starts true and the four trailing fields start empty.
  PreviewEnv env{doc, settings, flags, store, progress, true, {}, {}, {}, {}};

  void SetUp() override {
    store.LoadPaintTextures();
    doc.source = test::MakeTestPicture(300, 250);
    doc.drawing = doc.source;
  }
  void Choose(int code) {
    settings.selectRow(EffectSettings::RowOfCode(code));
    settings.switchEffect();
  }
  // The preview's inner picture, inside the two outlines.
  Raster Inner() const {
    // The inner 196 x 196 area starts at (2, 2), inside the outlines whose corner pixels the
    // render test expects to be black.
    Raster r(196, 196);
    CopyRect(r, Rect{0, 0, 196, 196}, preview.picture, Rect{2, 2, 198, 198});
    return r;
  }
};

TEST_F(LivePreviewTest, ATickRendersNothingWhileBusyHiddenAbortedOrPainting) {
  struct Case {
    const char* name;
    void (*set)(RunFlags&, PreviewEnv&);
    bool owed;  // the window shows: the render waits for the next idle moment
  };
  // Only the hidden case leaves no render owed; the other three put the render off.
  const Case cases[] = {
      {"busy", [](RunFlags& f, PreviewEnv&) { f.Processing = true; }, true},
      {"hidden", [](RunFlags&, PreviewEnv& e) { e.visible = false; }, false},
      {"aborted", [](RunFlags& f, PreviewEnv&) { f.AbortRequested = true; }, true},
      {"painting", [](RunFlags& f, PreviewEnv&) { f.RunningEffect = 22; }, true},
  };
  const Raster before = preview.picture;
  for (const Case& c : cases) {
    // Flags and visibility are reset for each case, so each case sets one condition alone.
    flags = RunFlags{};
    env.visible = true;
    c.set(flags, env);
    EXPECT_FALSE(preview.tick(env)) << c.name;
    EXPECT_EQ(preview.picture, before) << c.name;
    EXPECT_EQ(preview.owed(), c.owed) << c.name;
  }
  flags = RunFlags{};
  env.visible = true;
  EXPECT_TRUE(preview.tick(env));
  EXPECT_NE(preview.picture, before);
  EXPECT_FALSE(preview.owed());
}

// An event handled while the render pumps may ask for an abort that cuts the
// render short; the half-made picture is not what the settings give.
TEST_F(LivePreviewTest, ARenderCutShortByAnAbortIsStillOwed) {
  for (int code : {0, 14}) {
    Choose(code);
    // The pump runs during the render and asks for an abort, so the tick reports a render but the
    // picture stays owed.
    env.pump = [&] { flags.AbortRequested = true; };
    EXPECT_TRUE(preview.tick(env)) << code;
    EXPECT_TRUE(preview.owed()) << code;
    flags = RunFlags{};
    env.pump = {};
    EXPECT_TRUE(preview.tick(env)) << code;
    EXPECT_FALSE(preview.owed()) << code;
  }
}

TEST_F(LivePreviewTest, DraggingKeepsTheCropInsideTheSource) {
  struct Case {
    int width, height, dx, dy, x, y;
  };
  for (Case c : {Case{150, 150, -40, -40, 0, 0}, Case{150, 150, 40, 40, 0, 0}, Case{300, 250, -500, -30, 100, 30},
                 Case{300, 250, 20, 10, 0, 0}}) {
    Raster source = test::MakeTestPicture(c.width, c.height);
    preview.X = preview.Y = 0;
    preview.beginDrag(100, 100, flags);
    EXPECT_TRUE(flags.AbortRequested);
    // The crop moves against the pointer and is clamped to the source: a drag of -500 on the
    // 300-wide source stops at X = 100, so the crop is 200 wide, and a 150-pixel source leaves
    // both offsets at 0.
    preview.dragTo(100 + c.dx, 100 + c.dy, source, 0);
    EXPECT_EQ(preview.X, c.x) << c.width << " " << c.dx;
    EXPECT_EQ(preview.Y, c.y) << c.width << " " << c.dy;
  }
}

TEST_F(LivePreviewTest, ANewSourceCentresTheCrop) {
  struct Case {
    int width, height, x, y;
  };
  // Centring gives (300 - 200) / 2 = 50 and (900 - 200) / 2 = 350; a side smaller than the crop
  // gives 0.
  for (Case c : {Case{300, 250, 50, 25}, Case{200, 900, 0, 350}, Case{120, 80, 0, 0}}) {
    preview.recentre(test::MakeTestPicture(c.width, c.height));
    EXPECT_EQ(preview.X, c.x) << c.width;
    EXPECT_EQ(preview.Y, c.y) << c.height;
  }
}

TEST_F(LivePreviewTest, IntervalsRiseByStepsToTheirCaps) {
  // The interval rises by 100 up to the cap given: 0 becomes 100, 600 becomes 700, and 450 stops
  // at 500.
  EXPECT_EQ(RaisedInterval(0, 500), 100);
  EXPECT_EQ(RaisedInterval(450, 500), 500);
  EXPECT_EQ(RaisedInterval(600, 700), 700);
  EXPECT_EQ(SwitchInterval(false), 100);
  EXPECT_EQ(SwitchInterval(true), 500);
  preview.beginDrag(0, 0, flags);
  int interval = 0;
  // Seven moves raise the interval from 0 by 100 each, and it holds at the 500 cap from the fifth
  // move on.
  for (int i = 1; i <= 7; ++i) interval = preview.dragTo(i, 0, doc.source, interval);
  EXPECT_EQ(interval, 500);
  // endDrag caps the interval at 700 and keeps a shorter one as it is.
  EXPECT_EQ(preview.endDrag(900), 700);
  EXPECT_EQ(preview.endDrag(300), 300);
}

TEST_F(LivePreviewTest, MergeOnPicturesOfDifferentSizesBecomesFinishingOnly) {
  // Code 13 is the merge; a 240-high drawing no longer matches the 250-high source, so the tick
  // switches to code 14 and leaves the drawing alone.
  Choose(13);
  doc.drawing = test::MakeTestPicture(300, 240);
  const Raster drawing = doc.drawing;
  ASSERT_TRUE(preview.tick(env));
  EXPECT_EQ(settings.EffectIndex, 14);
  EXPECT_EQ(doc.drawing, drawing);
}

TEST_F(LivePreviewTest, FinishingOnlyShowsTheCrop) {
  Choose(14);
  ASSERT_TRUE(preview.tick(env));
  Raster crop(196, 196);
  CopyRect(crop, Rect{0, 0, 196, 196}, doc.source, Rect{1, 1, 197, 197});
  EXPECT_EQ(Inner(), crop);

}

TEST_F(LivePreviewTest, Painting2SizesItsDaubsByTheDrawing) {
  doc.source = test::MakeTestPicture(kPreviewSide, kPreviewSide);
  Choose(5);
  settings.EffectParams[5][1] = 100;  // the default 255 lays no daubs
  // Each call resets the flags, renders one tick with the given drawing and returns the inner
  // area.
  auto previewWith = [&](Raster drawing) {
    doc.drawing = std::move(drawing);
    flags = RunFlags{};
    EXPECT_TRUE(preview.tick(env));
    return Inner();
  };
  const Raster large = previewWith(test::MakeTestPicture(1200, 900));
  EXPECT_NE(previewWith(doc.source), large) << "a drawing of the crop's size gives other daubs";
  EXPECT_EQ(previewWith(test::Uniform(1200, 900, 90)), large) << "only the drawing's size counts";
}

TEST_F(LivePreviewTest, EveryBuiltEffectRendersTheCropWithoutTouchingTheDrawing) {
  const Raster drawing = doc.drawing;
  for (int code : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26}) {
    Choose(code);
    flags = RunFlags{};
    ASSERT_TRUE(preview.tick(env)) << code;
    EXPECT_FALSE(flags.Processing) << code;
    // Codes 22 and 25 both leave RunningEffect at 22 after the tick; every other code leaves it at
    // 0.
    EXPECT_EQ(flags.RunningEffect, code == 22 || code == 25 ? 22 : 0) << code;
    EXPECT_EQ(preview.picture.width(), kPreviewSide);
    EXPECT_EQ(preview.picture.at(0, 0), kBlack) << code;
    EXPECT_EQ(preview.picture.at(198, 198), kBlack) << code;
    EXPECT_EQ(doc.drawing, drawing) << code;
  }
}

TEST_F(LivePreviewTest, ATickDuringARenderIsRunAgainAfterIt) {
  int armed = 0, nested = 0;
  // Records the delay, in milliseconds, that the preview asks for before its next tick.
  env.arm = [&](int ms) { armed = ms; };
  env.pump = [&] {
    // Only the first pump ticks again; that nested tick must refuse, and the outer render then
    // arms a 100 ms retry.
    if (nested++ == 0) {
      EXPECT_FALSE(preview.tick(env));
    }
  };
  Choose(14);
  EXPECT_TRUE(preview.tick(env));
  EXPECT_EQ(armed, 100);
}

}  // namespace
}  // namespace ol
