/*
 * Tests ColouredSquares and ColouredCircles, which share one signature, together with the
 * trial-count, window-sum and distance helpers they use. Trial counts are checked against worked
 * values, and random draws per trial and per size are counted. Output must be identical on one,
 * four and eight threads, and fingerprints must hold across detailed, flat, noisy and thin
 * pictures. Further cases check coverage of a flat picture, mending of out-of-order size sliders,
 * and a clean stop on abort.
 */
#include "effects/paint/coloured_shapes.h"

#include "effects/paint/shape_window.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "tests/effects/paint_fixtures.h"

namespace ol {
namespace {

using Routine = void (*)(const Raster&, Raster&, RunContext&);
// Both routines take the same arguments, so each test below runs over this table.
constexpr Routine kRoutines[] = {ColouredSquares, ColouredCircles};

TEST(ColouredShapes, TrialCounts) {
  struct Case {
    std::int64_t pixels;
    int size, sizes, p2;
    bool preview;
    std::int64_t n;
  };
  const Case cases[] = {
      {1200, 3, 2, 0, false, 1},                     // p2 = 0: one, so two trials per size
      {1200, 3, 2, 0, true, 3},                      // the preview triples small counts
      {40000, 10, 4, 100, false, 39 * 300 + 1},      // (100 x 100) div 255 = 39
      {40000, 10, 4, 100, true, 11701},              // not below 5000: not tripled
      {1200, 3, 2, 255, true, 66 * 300 + 1},         // 19801 stays
      {std::int64_t{32768} * 15001, 2, 2, 255, false, 100000},  // 64-bit product, capped
  };
  for (const Case& c : cases)
    EXPECT_EQ(ShapeTrialCount(c.pixels, c.size, c.sizes, c.p2, c.preview), c.n) << c.pixels << " " << c.p2;
}

TEST(ColouredShapes, TwoDrawsPerTrialFromTheLargestSizeDown) {
  for (Routine routine : kRoutines) {
    for (bool preview : {false, true}) {
      test::TestRun run;
      test::UseEffect(run.settings, 10, {65, 0, 50, 0, 0});  // sizes 3 and 2, n = 1 (3 in the preview)
      // Processing is set only for the full render; both modes must end with it cleared.
      run.flags.Processing = !preview;
      const Raster src = test::MakeTestPicture(40, 30);
      Raster dst;
      run.random.seed = 77;
      routine(src, dst, run.ctx);
      // Each size runs n + 1 trials: 2 in the full render and 4 in the preview. With two sizes and
      // two draws per trial, that makes 8 or 16 draws.
      const int trialsPerSize = (preview ? 3 : 1) + 1;
      EXPECT_EQ(run.random.seed, test::SeedAfter(77, 2 * 2 * trialsPerSize));
      EXPECT_EQ(dst.width(), 40);
      EXPECT_FALSE(run.flags.Processing);
    }
  }
}

TEST(ColouredShapes, SameBytesForTheSameSeedOnAnyThreadCount) {
  struct Case {
    int width, height, p4, p5;
  };
  // Small shapes on a large picture give levels of independent trials
  // large enough to run in parallel; large shapes chain them.
  for (Case c : {Case{640, 480, 0, 0}, Case{320, 240, 15, 180}})
    for (Routine routine : kRoutines) {
      const Raster src = test::MakeTestPicture(c.width, c.height);
      auto render = [&] {
        test::TestRun run;
        test::UseEffect(run.settings, 10, {65, 100, 55, c.p4, c.p5});
        run.random.seed = 4242;
        Raster dst;
        routine(src, dst, run.ctx);
        return dst;
      };
      const Raster one = test::WithThreads(1, render);
      EXPECT_EQ(test::WithThreads(4, render), one) << c.width;
      EXPECT_EQ(test::WithThreads(8, render), one) << c.width;
    }
}

// Windows of every width from 1 to 61 pixels, up to the last byte of the
// rasters, against plain loops.
TEST(ColouredShapes, WindowSumsMatchThePlainLoops) {
  // x1 reaches column 60, and the second row range ends at row 8, so the windows touch the last
  // byte of both 61x9 rasters.
  const Raster src = test::MakeNoise(61, 9, 1), dst = test::MakeNoise(61, 9, 2);
  const Bgr colour{200, 3, 130};
  for (int x0 = 0; x0 < 61; x0 += 7)
    for (int x1 = x0; x1 < 61; ++x1)
      for (auto [y0, y1] : {std::pair{0, 0}, std::pair{3, 8}}) {
        int dstBytes = 0, distance = 0, toColour = 0;
        for (int y = y0; y <= y1; ++y)
          for (int x = x0; x <= x1; ++x) {
            const Bgr s = src.at(x, y), d = dst.at(x, y);
            dstBytes += d.b + d.g + d.r;
            // Channel distance of a pixel pair: src (10, 20, 30) against dst (12, 18, 30) adds 2 +
            // 2 + 0 = 4.
            distance += std::abs(s.b - d.b) + std::abs(s.g - d.g) + std::abs(s.r - d.r);
            toColour += std::abs(s.b - colour.b) + std::abs(s.g - colour.g) + std::abs(s.r - colour.r);
          }
        const WindowSums sums = SumWindow(src, dst, x0, x1, y0, y1);
        ASSERT_EQ(sums.dstBytes, dstBytes) << x0 << ".." << x1;
        ASSERT_EQ(sums.distance, distance) << x0 << ".." << x1;
        ASSERT_EQ(SumDistanceTo(src, colour, x0, x1, y0, y1), toColour) << x0 << ".." << x1;
      }
}

// Whole runs on detailed, flat, noisy and one-pixel-thin pictures, in the
// full render and the preview, on one thread and on eight, against the
// bytes of the plain window loops.
TEST(ColouredShapes, KeepTheirBytes) {
  Raster flat(40, 30);
  flat.fill(Bgr{200, 140, 90});
  struct Case {
    Raster picture;
    std::array<int, 5> params;
    bool preview;
    std::uint64_t squares, discs;
  };
  const Case cases[] = {
      {test::MakePhotoLike(200, 150, 3), {65, 100, 55, 15, 180}, false, 0x88e3f142cf2eefa4, 0xeeaf960eeb0b2343},
      {test::MakePhotoLike(200, 150, 3), {0, 255, 50, 0, 60}, true, 0x0e86979d26fb2fad, 0xd61a35c64dd3fa84},
      {test::MakePhotoLike(1, 50, 4), {65, 100, 55, 15, 180}, false, 0x29a7beb6074af40d, 0x29a7beb6074af40d},
      {test::MakePhotoLike(50, 1, 5), {10, 200, 50, 0, 20}, true, 0x29a7beb6074af40d, 0x29a7beb6074af40d},
      {test::MakePhotoLike(3, 3, 6), {65, 100, 55, 15, 180}, true, 0x5b419d24a8cb59f6, 0x5b419d24a8cb59f6},
      {test::MakePhotoLike(2, 40, 8), {0, 255, 55, 0, 30}, false, 0xc1d4d832347afc37, 0x916fe7d1a4e81037},
      {test::MakePhotoLike(40, 2, 9), {0, 255, 55, 0, 30}, true, 0xfe82145e077bab43, 0x759b77d5f8f5a1d0},
      {flat, {65, 100, 55, 15, 180}, false, 0x458daa7f757743c3, 0x458daa7f757743c3},
      {test::MakeNoise(64, 48, 7), {30, 150, 55, 0, 100}, false, 0x38e690fbc28d0374, 0xfd981c5d4d26fd97},
  };
  for (const Case& c : cases)
    for (int threads : {1, 8}) {
      for (Routine routine : kRoutines) {
        const Raster dst = test::WithThreads(threads, [&] {
          test::TestRun run;
          test::UseEffect(run.settings, 10, {c.params[0], c.params[1], c.params[2], c.params[3], c.params[4]});
          run.flags.Processing = !c.preview;
          run.random.seed = 2024;
          Raster out;
          routine(c.picture, out, run.ctx);
          return out;
        });
        // The thin, 3x3 and flat cases share one fingerprint for squares and discs, so the two
        // shapes give the same bytes there.
        EXPECT_EQ(test::Fingerprint(dst), routine == ColouredSquares ? c.squares : c.discs)
            << c.picture.width() << "x" << c.picture.height() << " " << threads;
      }
    }
}

TEST(ColouredShapes, BlankPicturesAreCoveredAndFlatOnesKeepTheirColour) {
  test::TestRun run;
  test::UseEffect(run.settings, 10, {65, 255, 50, 0, 0});
  Raster src(50, 40), dst;
  src.fill(Bgr{40, 90, 160});
  ColouredSquares(src, dst, run.ctx);
  int covered = 0;
  for (int y = 1; y < 40; ++y)
    for (int x = 1; x < 50; ++x) covered += dst.at(x, y) == src.at(x, y);
  // At least 49 * 39 * 9 / 10 = 1719 pixels outside row 0 and column 0 must keep the flat source
  // colour.
  EXPECT_GT(covered, 49 * 39 * 9 / 10);
}

TEST(ColouredShapes, OutOfOrderSizeSlidersAreMendedWithoutStoppingTheRun) {
  test::TestRun run;
  run.settings.EffectIndex = 0;
  // The sliders are written while effect 0 is selected. Slots 3 and 4 hold 200 and 40, out of
  // order, and the run must leave slot 3 at 40.
  for (int slot = 0; slot < 5; ++slot) run.settings.setParam(slot, std::array{65, 0, 50, 200, 40}[slot]);
  run.settings.EffectIndex = 10;
  run.flags.Processing = true;
  Raster dst;
  ColouredSquares(test::MakeTestPicture(40, 30), dst, run.ctx);
  EXPECT_EQ(run.settings.param(3), 40);
  EXPECT_FALSE(run.flags.AbortRequested);
  EXPECT_FALSE(run.flags.Processing) << "the run went to its end";
}

TEST(ColouredShapes, AbortStopsAtTheNextTrialAndPaintsNothingMore) {
  for (Routine routine : kRoutines) {
    test::TestRun run;
    test::UseEffect(run.settings, 11, {65, 100, 55, 15, 180});
    run.flags.Processing = true;
    std::vector<Raster> painted;
    run.ctx.paintPartial = [&](const Raster& r) { painted.push_back(r); };
    // The first pump aborts, so only the source painted before the first trial reaches
    // paintPartial. Processing stays set after the abort.
    run.ctx.pumpMessages = [&] { run.flags.AbortRequested = true; };
    const Raster src = test::MakeTestPicture(60, 40);
    Raster dst;
    routine(src, dst, run.ctx);
    ASSERT_EQ(painted.size(), 1u) << "only the source, before the first trial";
    EXPECT_EQ(painted[0], src);
    EXPECT_TRUE(run.flags.Processing);
  }
}

}  // namespace
}  // namespace ol
