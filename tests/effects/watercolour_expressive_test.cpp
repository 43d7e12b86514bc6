/*
 * Checks the watercolour and expressive paintings byte for byte, and by how far they move the
 * shared random generator. Each expected seed comes from SeedAfter stepping a known start by a
 * counted number of draws, so these cases pin down which stages draw and how many times.
 * Watercolour renders into a destination sized like the source. The cases cover SkipDraws, seeding
 * that depends on edge intensity, a flat picture, grain periodicity, abort, thread-count
 * determinism, and the expressive painting's independence from the incoming seed.
 */
#include "effects/paint/watercolour_expressive.h"

#include <gtest/gtest.h>

#include <utility>

#include "platform/arith.h"
#include "raster/row_loops.h"
#include "tests/effects/paint_fixtures.h"
#include "tests/raster/photo_fixture.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using test::SetParams;
using test::SeedAfter;

Raster Watercolour(test::TestRun& run, const Raster& src) {
  Raster dst(src.width(), src.height());
  WatercolourPainting(src, dst, run.ctx);
  return dst;
}

// Jumping n draws ahead, including none, must leave the same seed as n single draws would.
TEST(SkipDraws, LeavesTheGeneratorAsSingleDrawsWould) {
  for (std::uint64_t n : {0, 1, 2, 7, 64, 1000, 123457}) {
    RandomGenerator g;
    g.seed = 0x9E3779B9u;
    SkipDraws(g, n);
    EXPECT_EQ(g.seed, SeedAfter(0x9E3779B9u, std::int64_t(n))) << n;
  }
}

TEST(WatercolourPainting, SeedsThroughTheUnderLayerOnlyAboveEdgeIntensity10) {
  const Raster src = test::MakeTestPicture(48, 40);
  for (int edges : {110, 10}) {
    test::TestRun run;
    run.store.LoadPaintTextures();
    SetParams(run.settings, {90, edges, 3, 140, 50});
    run.random.seed = 1;
    const Raster a = Watercolour(run, src);
    const std::uint32_t after = run.random.seed;
    run.random.seed = 2;
    const Raster b = Watercolour(run, src);
    // Above 10, the two starting seeds give equal pictures and equal final seeds, so the painting
    // no longer depends on the incoming seed; at 10, both the pictures and the seeds differ.
    EXPECT_EQ(a == b, edges > 10) << edges;
    EXPECT_EQ(after == run.random.seed, edges > 10) << edges;
    run.random.seed = 1;
    // At either intensity, the same starting seed reproduces the same picture.
    EXPECT_EQ(Watercolour(run, src), a) << edges;
  }
}

TEST(WatercolourPainting, OnAFlatPictureEveryWalkerStepJumpsAndPaintsNothing) {
  test::TestRun run;
  SetParams(run.settings, {90, 10, 2, 127, 0});
  Raster src(30, 20);
  src.fill(Bgr{100, 100, 100});
  run.random.seed = 5;
  // Worked count: 3 x 601 x 10 = 18030 walker draws, plus 6 x 600 = 3600 grain draws, 21630 in
  // all.
  const Raster out = Watercolour(run, src);
  // Per step two jump draws and eight neighbour draws, then six per pixel of grain.
  EXPECT_EQ(run.random.seed, SeedAfter(5, 3 * (30 * 20 + 1) * 10 + 6 * 30 * 20));
  // The contrast's window reaches the white margin within 4 pixels of the right and bottom.
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 25; ++x) ASSERT_EQ(out.at(x, y), out.at(0, 0));
  EXPECT_FALSE(run.flags.Processing);
}

// The grain repeats the table every 1023 columns and 767 rows: pictures
// past either period read it from its start again.
TEST(WatercolourPainting, PaperGrainRepeatsTheTablePastItsPeriod) {
  test::TestRun run;
  run.store.LoadPaintTextures();
  const PaintTextureTable& table = run.store.WatercolourTable;
  // A width of 1030 passes the 1023-column period, and a height of 775 passes the 767-row period.
  for (auto [w, h] : {std::pair{1030, 6}, std::pair{5, 775}}) {
    Raster src(w, h);
    src.fill(Bgr{100, 120, 140});
    SetParams(run.settings, {90, 10, 0, 127, 0});
    const Raster bare = Watercolour(run, src);
    SetParams(run.settings, {90, 10, 0, 127, 200});
    const Raster grained = Watercolour(run, src);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Worked: a table value 20 below the mean adds 20 x 200 div 255 = 15 to each channel. At x
        // = 1025, the grain reads table column 2.
        const int d = (table.mean() - table.at(x % 1023, y % 767)) * 200 / 255;
        const Bgr b = bare.at(x, y), g = grained.at(x, y);
        ASSERT_EQ(g, (Bgr{ClampByte(b.b + d), ClampByte(b.g + d), ClampByte(b.r + d)})) << x << "," << y;
      }
  }
}

TEST(WatercolourPainting, AbortStopsTheWalkWithoutClearingTheBusyFlag) {
  test::TestRun run;
  SetParams(run.settings, {90, 10, 5, 127, 50});
  run.flags.Processing = true;
  run.flags.AbortRequested = true;
  run.random.seed = 3;
  const Raster src = test::MakeTestPicture(30, 20);
  Watercolour(run, src);
  // Ten draws are one walker step, so the abort is seen after the first step. Processing stays
  // set, and the display channel is stopped.
  EXPECT_EQ(run.random.seed, SeedAfter(3, 10)) << "one walker step, then the abort";
  EXPECT_TRUE(run.flags.Processing);
  EXPECT_FALSE(run.channel.running());
}

// The whole painting on a photo large enough for the walk to fetch ahead
// and for the passes around it to share rows among threads.
TEST(WatercolourPainting, SameBytesOnOneAndEightThreads) {
  const Raster src = test::GardenPhoto(640, 420);
  // Lowered so that this 640 x 420 picture is split among threads; the old value is put back after
  // both runs.
  const std::int64_t threaded = std::exchange(threadedPixels, 1 << 12);
  for (int threads : {1, 8}) {
    test::TestRun run;
    run.store.LoadPaintTextures();
    SetParams(run.settings, {90, 110, 3, 140, 50});
    run.random.seed = 4;
    const Raster out = test::WithThreads(threads, [&] { return Watercolour(run, src); });
    // One thread and eight threads must give the same bytes and leave the same final seed.
    EXPECT_EQ(test::Fingerprint(out), 0x538c40eb29cfb547ull) << threads << " threads";
    EXPECT_EQ(run.random.seed, 0x44846adfu) << threads << " threads";
  }
  threadedPixels = threaded;
}

TEST(ExpressivePainting, PaintsTheSameWhateverTheGeneratorHeldAndLeavesTheRunningEffectSet) {
  const Raster src = test::MakeTestPicture(80, 72);
  Raster first;
  for (std::uint32_t seed : {1u, 99u}) {
    test::TestRun run;
    SetParams(run.settings, {50, 25, 70, 85, 215});
    run.settings.EffectIndex = 20;
    run.flags.Processing = true;
    run.random.seed = seed;
    // The source is copied because the painting raises its contrast in place.
    Raster a = src, dst = src;
    ExpressivePainting(a, dst, run.ctx);
    EXPECT_EQ(run.flags.RunningEffect, 20);
    EXPECT_TRUE(run.flags.Processing);
    EXPECT_NE(a, src) << "the source's contrast is raised";
    EXPECT_FALSE(run.channel.running()) << "the display is ended";
    if (first.empty()) first = dst;
    EXPECT_EQ(dst, first);
  }
}

}  // namespace
}  // namespace ol
