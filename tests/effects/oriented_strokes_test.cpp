/*
 * Tests OrientedBrushStrokes end to end: seeding from the sliders, equal bytes on one and eight
 * threads, fixed fingerprints, the abort flag, and the random draws on flat areas. It also covers
 * the size and count limits. DetailMap, ChainWindow and RotateImage are each checked against a
 * plain reference or a worked case. The global threadedPixels and the OpenMP thread count are
 * changed inside tests and set back afterwards, since they outlive each test.
 */
#include "effects/paint/oriented_strokes.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "raster/row_loops.h"
#include "tests/effects/paint_fixtures.h"
#include "tests/raster/photo_fixture.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using test::SeedAfter;
using test::SetParams;

// dst starts as a copy of src, so any pixel the engine leaves alone stays equal to the source.
Raster Painted(test::TestRun& run, const Raster& src, int size, int count, int density, int pass) {
  Raster dst = src;
  OrientedBrushStrokes(src, dst, size, count, density, pass, run.ctx);
  return dst;
}

// Parameter 4 (215) supplies the seed, so the generator's earlier seed, 1 or 777, must not change
// the result. Sizes 15 and 16 must paint the same.
TEST(OrientedBrushStrokes, SeedsFromTheSlidersWhateverTheGeneratorHeld) {
  test::TestRun run;
  SetParams(run.settings, {50, 25, 70, 85, 215});
  const Raster src = test::MakeTestPicture(96, 80);
  run.random.seed = 1;
  const Raster a = Painted(run, src, 16, 50, 110, 1);
  run.random.seed = 777;
  const Raster b = Painted(run, src, 16, 50, 110, 1);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, src);
  run.settings.setParam(4, 214);  // another seed
  EXPECT_NE(Painted(run, src, 16, 50, 110, 1), a);
  EXPECT_EQ(Painted(run, src, 15, 50, 110, 1), Painted(run, src, 16, 50, 110, 1)) << "odd sizes are raised";
}

// On many threads the starts are searched ahead, taking each start to end
// as the last one did, and the scan goes back where one ends otherwise; on
// one thread each start is searched when it is reached. A photograph's
// smooth parts set the skip counter often; a high precision (p3) gives
// starts that paint nothing.
TEST(OrientedBrushStrokes, SearchesAheadGiveTheBytesOfSearchesAtEachStart) {
  const Raster photo = test::GardenPhoto(420, 300), synthetic = test::MakeTestPicture(300, 220);
  const struct Case {
    const Raster& picture;
    int size, density, precision;
  } cases[] = {{photo, 28, 104, 70},
               {photo, 14, 96, 70},
               {photo, 28, 104, 124},
               {synthetic, 16, 110, 70},
               {synthetic, 16, 200, 100}};
  // The global is swapped for 1 << 12 for the length of the test, and the old value is put back at
  // the end.
  const std::int64_t threaded = std::exchange(threadedPixels, 1 << 12);
  for (const Case& c : cases) {
    std::uint32_t seeds[2] = {};
    auto render = [&](int threads) {
      return test::WithThreads(threads, [&] {
        test::TestRun run;
        SetParams(run.settings, {50, 25, c.precision, 85, 215});
        Raster dst = Painted(run, c.picture, c.size, 60, c.density, 1);
        // seeds[0] holds the one-thread run and seeds[1] the eight-thread run. Equal seeds show
        // that both runs drew the same number of random values.
        seeds[threads > 1] = run.random.seed;  // the generator goes on from here
        return dst;
      });
    };
    const Raster one = render(1);
    EXPECT_EQ(render(8), one) << c.size << " " << c.density << " " << c.precision;
    EXPECT_EQ(seeds[1], seeds[0]);
  }
  threadedPixels = threaded;
}

// Fixed bytes of the engine on one and eight threads: the searches, the
// searches made ahead and the chaining must not move them.
TEST(OrientedBrushStrokes, KeepsItsBytesOnPhotosAndEdgeCasePictures) {
  Raster flat(170, 90);
  flat.fill(Bgr{40, 90, 160});
  const struct Case {
    Raster picture;
    int size, count, density, pass;
    std::uint64_t fingerprint;
  } cases[] = {
      {test::MakePhotoLike(190, 165, 5), 78, 2376, 161, 1, 3993504763401800435u},
      {test::MakePhotoLike(190, 165, 5), 42, 2376, 110, 2, 12091424909865176871u},
      {test::MakePhotoLike(257, 163, 9), 16, 60, 110, 1, 2285320220539437178u},
      {test::MakePhotoLike(1, 97, 3), 16, 60, 200, 1, 16032760288694816794u},
      {test::MakePhotoLike(97, 1, 3), 16, 60, 200, 2, 8719106625362382775u},
      {test::MakePhotoLike(3, 2, 3), 16, 60, 200, 1, 14920219263592949156u},
      {test::MakePhotoLike(2, 3, 3), 10, 100, 200, 2, 4982021840516681612u},
      {test::MakePhotoLike(41, 35, 4), 78, 2376, 161, 1, 4908993025878351386u},
      {flat, 42, 500, 161, 2, 17802699624806615887u},
  };
  // The same swap of threadedPixels as above, restored after the loop.
  const std::int64_t threaded = std::exchange(threadedPixels, 1 << 12);
  for (const Case& c : cases)
    for (int threads : {1, 8}) {
      const Raster dst = test::WithThreads(threads, [&] {
        test::TestRun run;
        SetParams(run.settings, {255, 255, 100, 85, 255});
        return Painted(run, c.picture, c.size, c.count, c.density, c.pass);
      });
      EXPECT_EQ(test::Fingerprint(dst), c.fingerprint)
          << c.picture.width() << "x" << c.picture.height() << " size " << c.size << " threads " << threads;
    }
  threadedPixels = threaded;
}

// The detail map as the engine states it, pixel by pixel.
std::vector<std::uint8_t> PlainDetailMap(const Raster& src) {
  // Border pixels stay 0. Only interior pixels get a value.
  const int w = src.width(), h = src.height();
  std::vector<std::uint8_t> detail(std::size_t(w) * h, 0);
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) {
      int d = 0;
      for (int c = 0; c < 3; ++c) {
        auto at = [&](int i, int j) { return int(PixelBytes(&src.at(i, j))[c]); };
        int sum = 0;
        for (int j = y - 1; j <= y + 1; ++j)
          for (int i = x - 1; i <= x + 1; ++i)
            if (i != x || j != y) sum += at(i, j);
        // Per channel, the value is the distance from the centre to the integer mean of its 8
        // neighbours. A centre of 100 with neighbours of 60 gives 480 div 8 = 60, so 40. Three
        // such channels give 120 div 3 = 40.
        d += std::abs(at(x, y) - sum / 8);
      }
      detail[std::size_t(y) * w + x] = std::uint8_t(d / 3);
    }
  return detail;
}

TEST(DetailMap, MatchesThePlainMapOnAPhotoNoiseAndThinPictures) {
  const std::int64_t threaded = std::exchange(threadedPixels, 1 << 12);
  // omp_set_num_threads changes the process-wide default, so the old value is kept to be restored.
  const int before = omp_get_max_threads();
  for (const Raster& src : {test::GardenPhoto(301, 203), test::MakeNoise(67, 45, 3), test::MakeNoise(3, 3, 4),
                            test::MakeNoise(2, 9, 5), test::MakeNoise(9, 2, 6), test::MakeNoise(4, 1, 7)})
    for (int threads : {1, 8}) {
      omp_set_num_threads(threads);
      EXPECT_EQ(DetailMap(src), PlainDetailMap(src))
          << src.width() << "x" << src.height() << " threads " << threads;
    }
  omp_set_num_threads(before);
  threadedPixels = threaded;
}

TEST(OrientedBrushStrokes, WithTheAbortFlagSetNothingChanges) {
  test::TestRun run;
  // With the abort flag set, the output must equal the source and the generator must keep seed 42.
  run.flags.AbortRequested = true;
  run.random.seed = 42;
  const Raster src = test::MakeTestPicture(40, 40);
  EXPECT_EQ(Painted(run, src, 16, 50, 110, 1), src);
  EXPECT_EQ(run.random.seed, 42u);
}

TEST(OrientedBrushStrokes, FlatAreasBelowTheDensityStartNoStrokeAndDrawTwicePerPixel) {
  test::TestRun run;
  SetParams(run.settings, {1, 2, 3, 4, 5});
  Raster src(40, 30);
  src.fill(Bgr{40, 90, 160});
  EXPECT_EQ(Painted(run, src, 10, 100, 97, 2), src);
  // Two random draws are made per pixel, 2 x 40 x 30 = 2400, and not one stroke is laid.
  EXPECT_EQ(run.random.seed, SeedAfter(15, 2 * 40 * 30));
}

TEST(OrientedBrushStrokes, CountMattersOnlyWhereThePictureHoldsChainingBlocks) {
  test::TestRun run;
  SetParams(run.settings, {50, 25, 70, 85, 215});
  const Raster small = test::MakeTestPicture(30, 30), large = test::MakeTestPicture(64, 64);
  // A 30-pixel side holds 30 div 16 - 1 = 0 chaining blocks, so count changes nothing. A 64-pixel
  // side holds 3 blocks.
  EXPECT_EQ(Painted(run, small, 16, 0, 110, 1), Painted(run, small, 16, 40, 110, 1))
      << "30 div 16 - 1 = 0 blocks";
  EXPECT_NE(Painted(run, large, 16, 0, 110, 1), Painted(run, large, 16, 40, 110, 1));
}

TEST(OrientedBrushStrokes, SizesAndCountsBeyondTheTablesRaise) {
  test::TestRun run;
  const Raster src = test::MakeTestPicture(20, 20);
  Raster dst = src;
  // A size of 257 or a count of 2501 throws PlatformError.
  EXPECT_THROW(OrientedBrushStrokes(src, dst, 257, 10, 100, 1, run.ctx), PlatformError);
  EXPECT_THROW(OrientedBrushStrokes(src, dst, 16, 2501, 100, 1, run.ctx), PlatformError);
}

// The chaining search as a block performs it: for k from count down to 0
// the first cell in scan order below the best so far, spent once taken; a
// best above T x 100 div 250 ends the block.
std::vector<int> RepeatedSearch(std::vector<std::int32_t> errors, int count, std::int32_t t) {
  // The product is taken in 64 bits. For example, t = 1000 gives 1000 x 100 div 250 = 400.
  const std::int64_t t2 = std::int64_t{t} * 100 / 250;
  std::vector<int> taken;
  // The loop makes count + 1 tries, and none when count is -1.
  for (int k = count; k >= 0; --k) {
    std::int32_t best = TMatch::kNone;
    int at = -1;
    for (std::size_t i = 0; i < errors.size(); ++i)
      if (errors[i] < best) best = errors[i], at = int(i);
    // The cell is spent before the threshold test, even when that test then ends the block.
    if (at >= 0) errors[at] = TMatch::kNone;
    if (best > t2) break;
    if (at >= 0) taken.push_back(at);
  }
  return taken;
}

TEST(ChainWindow, TakesWhatTheRepeatedSearchTakesInTheSameOrder) {
  std::mt19937 gen(7);
  // Repeated levels give ties, and the kNone entries are cells that can never be taken.
  const std::int32_t levels[] = {0, 3, 3, 8, 40, 41, 41, 400, TMatch::kNone, TMatch::kNone};
  std::vector<int> taken;
  for (int round = 0; round < 300; ++round) {
    std::vector<std::int32_t> errors(std::size_t(4 + gen() % 200));
    for (auto& e : errors) e = levels[gen() % 10];
    // gen() % 60 - 1 ranges from -1 to 58, which includes a count that takes nothing.
    const int count = int(gen() % 60) - 1;
    const std::int32_t t = std::int32_t(gen() % 1200);
    ChainWindow(errors, count, t, taken);
    ASSERT_EQ(taken, RepeatedSearch(errors, count, t)) << "round " << round;
  }
}

TEST(ChainWindow, ThresholdOfADarkTipDoesNotOverflow) {
  // A black 64-pixel tip: ink 64 x 64 x 255, T = ink x 125 div 5, T x 100 past 32 bits.
  const std::int32_t t = 64 * 64 * 255 * 125 / 5;
  std::vector<int> taken;
  ChainWindow({12000000, 10000000, 11000000, 10444800}, 10, t, taken);
  EXPECT_EQ(taken, (std::vector<int>{1, 3}));
}

TEST(RotateImage, TurnsWithoutShowingProgress) {
  test::TestRun run;
  run.flags.Processing = true;
  const Raster src = test::MakeTestPicture(20, 20);
  Raster dst;
  // The turn runs with Processing set. The check that follows requires the progress channel to
  // stay stopped.
  RotateImage(src, dst, 90, run.ctx);
  EXPECT_EQ(dst.width(), 18);
  EXPECT_EQ(dst.height(), 18);
  EXPECT_FALSE(run.channel.running());
}

}  // namespace
}  // namespace ol
