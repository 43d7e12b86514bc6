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

// Pure yellow has the cream ground's red: the start points are found by
// the blue channel, and the whole picture is painted.
TEST(StampPainters, YellowOnTheCreamGroundIsPainted) {
  Raster yellow(40, 30);
  yellow.fill(Bgr{0, 255, 255});
  for (bool pastel : {false, true}) {
    test::TestRun run;
    SetParams(run.settings, {10, 10, 20, 0, 100});
    run.settings.EffectIndex = pastel ? 16 : 15;
    Raster src = yellow, dst(40, 30);
    if (pastel)
      OilPastelStrokes(src, dst, run.ctx);
    else
      RandomBrushStrokes(src, dst, 10, 10, 20, 0, 100, run.ctx);
    int ground = 0;  // the picture's rim is never judged and may keep it
    for (int y = 2; y < 28; ++y)
      for (int x = 2; x < 38; ++x) ground += dst.at(x, y).b > 64;
    EXPECT_LT(ground, 36 * 26 / 20) << pastel;
  }
}

TEST(StrokeBudget, IsCappedBeforeTheMaxFactor) {
  struct Case {
    std::int64_t area;
    int minSize, maxSize, count, factor;
    std::int64_t cap;
    bool tripled;
    std::int64_t expected;
  };
  const Case cases[] = {
      {1201, 10, 10, 20, 4, 700000000, false, 48000},  // the area is halved first
      {1200, 0, 250, 20, 4, 700000000, false, 16000},  // a size range of 250 divides by 3
      {1200, 10, 10, 20, 4, 700000000, true, 144000},
      {4096000, 10, 30, 255, 4, 700000000, false, 700000000},
      {4096000, 10, 30, 255, 4, 700000000, true, 2100000000},
      {17889080, 10, 30, 255, 2, 5000000000, false, 4561715400},
      {20000000, 10, 30, 255, 2, 5000000000, false, 5000000000},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StrokeBudget(c.area, c.minSize, c.maxSize, c.count, c.factor, c.cap, c.tripled), c.expected)
        << c.area << " " << c.tripled;
}

// At Precision 255 every start point is taken at the first draw, so a run
// draws two per round and the turn of each new brush (and its tip for
// Painting 7). One size level of side 16 and perSize = budget div 256.
TEST(StampPainters, ThePastelBudgetComesFromTheDrawingOnEntry) {
  struct Case {
    int dstW, dstH;
    std::int64_t draws;
  };
  // budget (area div 2) x 20 x 2: 24000 gives 93 rounds, 12000 46, none 1;
  // the last round starts the next, smaller level with a new stamp.
  for (Case c : {Case{40, 30, 93 * 2 + 1}, Case{20, 30, 46 * 2 + 1}, Case{0, 0, 2 + 1}}) {
    test::TestRun run;
    SetParams(run.settings, {10, 10, 20, 100, 255});
    Raster src = test::MakeTestPicture(40, 30), dst(c.dstW, c.dstH);
    run.random.seed = 21;
    OilPastelStrokes(src, dst, run.ctx);
    EXPECT_EQ(run.random.seed, test::SeedAfter(21, c.draws)) << c.dstW;
    EXPECT_EQ(dst.width(), 40);
  }
}

// Painting 7 seeds from the clock's milliseconds; the draws it made are
// told by its final state.
bool DrewFromAClockSeed(std::uint32_t finalSeed, std::int64_t draws) {
  for (std::uint32_t ms = 0; ms < 1000; ++ms)
    if (test::SeedAfter(ms, draws) == finalSeed) return true;
  return false;
}

TEST(StampPainters, TheFrameBudgetIsTripledByMax) {
  // Budget 600 x 20 x 4 = 48000, perSize 187: the step counter starts at 1,
  // so 186 rounds; tripled, perSize 562 with a new brush at step 500.
  for (bool max : {false, true}) {
    test::TestRun run;
    run.settings.FrameFillColor = 0x102030;
    run.settings.P3Max = max;
    run.flags.PaintingBrushFrame = true;
    Raster src = test::MakeTestPicture(40, 30), dst(40, 30);
    RandomBrushStrokes(src, dst, 10, 10, 20, 0, 255, run.ctx);
    EXPECT_TRUE(DrewFromAClockSeed(run.random.seed, max ? 561 * 2 + 2 * 2 : 186 * 2 + 2)) << max;
  }
}

// The initial phase draws Random(100) each round and steps only below 16;
// it ends with the first new brush or size level.
TEST(StampPainters, TheInitialPhaseStepsOn16In100Rounds) {
  const std::int64_t perSize = 700;
  test::TestRun run;
  Raster src = test::MakeTestPicture(40, 30), dst;
  StampSettings st;
  st.maxSize = 10;
  st.minSize = 10;
  st.precision = 255;
  st.acceptance = 1024;
  st.total = perSize * 16 * 16;
  st.ground = ToBgr(0xF5FFFF);
  st.initial = true;
  run.random.seed = 3;
  PaintStamps(src, dst, st, run.ctx);
  RandomGenerator model;
  model.seed = 3;
  bool initial = true;
  std::int64_t step = 1, draws = 0;
  for (bool done = false; !done;) {
    if (!initial || model.next(100) < 16) ++step;
    model.next(1), model.next(1);
    if (step >= perSize) step = 0, done = true;
    if (step % 500 == 0) initial = false, model.next(1), model.next(1);
    ++draws;
  }
  EXPECT_EQ(run.random.seed, model.seed);
  EXPECT_GT(draws, 2000);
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
