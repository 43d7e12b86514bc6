#include <gtest/gtest.h>

#include "effects/paint/oil_pastel.h"
#include "effects/paint/random_strokes.h"
#include "effects/paint/watercolour_expressive.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using test::SetParams;

bool AllOf(const Raster& r, Bgr colour) {
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x)
      if (r.at(x, y) != colour) return false;
  return true;
}

TEST(TurnedTipWindow, IsTheBrushSizeCentredOnThePatchEvenWhenThePatchIsSmaller) {
  struct Case {
    int pw, ph, bw, bh;
    Rect expected;
  };
  const Case cases[] = {
      {24, 27, 20, 20, {2, 3, 22, 23}},
      {18, 18, 20, 20, {-1, -1, 19, 19}},  // a turn by 0 degrees: 2 pixels smaller
      {19, 20, 20, 20, {-1, 0, 19, 20}},
  };
  for (const Case& c : cases) {
    const Rect r = TurnedTipWindow(c.pw, c.ph, c.bw, c.bh);
    EXPECT_EQ(r.left, c.expected.left);
    EXPECT_EQ(r.top, c.expected.top);
    EXPECT_EQ(r.right, c.expected.right);
    EXPECT_EQ(r.bottom, c.expected.bottom);
  }
}

Raster OilPastel(test::TestRun& run, const Raster& picture, std::uint32_t seed) {
  Raster src = picture, dst;
  run.random.seed = seed;
  OilPastelStrokes(src, dst, run.ctx);
  return dst;
}

TEST(OilPastelStrokes, SlidersOutOfOrderAreSetInOrderAndTheRunPaints) {
  const Raster picture = test::MakeTestPicture(64, 48);
  test::TestRun ordered;
  SetParams(ordered.settings, {20, 20, 20, 100, 200});
  const Raster expected = OilPastel(ordered, picture, 11);
  test::TestRun swapped;
  SetParams(swapped.settings, {250, 20, 20, 100, 200});
  EXPECT_EQ(OilPastel(swapped, picture, 11), expected);
  EXPECT_EQ(swapped.settings.param(0), 20);
  EXPECT_FALSE(swapped.flags.AbortRequested);
  EXPECT_NE(OilPastel(ordered, picture, 12), expected) << "it draws on from the generator's state";
}

TEST(StampPainters, AnAbortAtTheFirstRoundLeavesTheGround) {
  const Raster picture = test::MakeTestPicture(40, 30);
  for (bool pastel : {false, true}) {
    test::TestRun run;
    SetParams(run.settings, {10, 30, 20, 100, 190});
    run.settings.EffectIndex = pastel ? 16 : 15;
    run.flags.Processing = true;
    run.flags.AbortRequested = true;
    Raster src = picture, dst;
    if (pastel)
      OilPastelStrokes(src, dst, run.ctx);
    else
      RandomBrushStrokes(src, dst, 10, 30, 20, 100, 190, run.ctx);
    EXPECT_TRUE(AllOf(dst, ToBgr(pastel ? 0xF0FFFF : 0xF5FFFF))) << pastel;
    EXPECT_EQ(run.flags.Processing, !pastel) << pastel;
    EXPECT_FALSE(run.channel.running()) << pastel;
  }
}

TEST(StampPainters, EndWhereNoStartPointDiffersEnoughFromTheGround) {
  // White pictures: the canvas's red already equals the picture's everywhere.
  Raster white(40, 30);
  for (bool pastel : {false, true}) {
    test::TestRun run;
    SetParams(run.settings, {10, 30, 20, 100, 100});
    run.settings.EffectIndex = pastel ? 16 : 15;
    run.flags.Processing = true;
    Raster src = white, dst;
    if (pastel)
      OilPastelStrokes(src, dst, run.ctx);
    else
      RandomBrushStrokes(src, dst, 10, 30, 20, 100, 100, run.ctx);
    EXPECT_EQ(dst.width(), 40);
    EXPECT_FALSE(run.flags.Processing);
  }
}

TEST(StrokePainters, TinyPicturesOfManualBrushPatchesPaint) {
  for (auto [w, h] : {std::pair{1, 1}, {2, 2}, {2, 9}, {9, 2}, {3, 3}}) {
    test::TestRun run;
    SetParams(run.settings, {10, 30, 20, 100, 200});
    Raster src = test::MakeTestPicture(w, h), dst;
    RandomBrushStrokes(src, dst, 10, 30, 20, 100, 200, run.ctx);
    OilPastelStrokes(src, dst, run.ctx);
    EXPECT_EQ(dst.width(), w);
    EXPECT_EQ(dst.height(), h);
    const Raster picture = test::MakeTestPicture(w, h);
    WatercolourPainting(picture, dst, run.ctx);
    ExpressivePainting(src, dst, run.ctx);
    EXPECT_EQ(dst.width(), w);
  }
}

}  // namespace
}  // namespace ol
