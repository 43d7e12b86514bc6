/*
 * Tests two stages of the second pen-and-ink effect (code 21). PenInkThreshold turns a picture
 * black and white against the run's average colour, using slider p1 for detail and p2 as an
 * offset. SmoothInkLines then votes pixels to pure black or white with strength p3. The tests pin
 * the threshold boundaries, the borders, the strength at which a speck closes, the zero-strength
 * path and what is left after an abort.
 */
#include "effects/sketch/pen_ink_sketch2.h"

#include <gtest/gtest.h>

#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct PenAndInk2 : ::testing::Test {
  test::TestRun run;
  // Sets the first three sliders and zeroes the last two.
  void use(int p1, int p2, int p3) { test::UseEffect(run.settings, 21, {p1, p2, p3, 0, 0}); }
};

TEST_F(PenAndInk2, FlatPictureAtTheAverageTurnsWhiteAboveTheOffset) {
  // p2 = 64: white above 192 - 64 = 128; p1 = 15 adds no detail black.
  use(15, 64, 40);
  // 129 and 128 sit on either side of the boundary 128, so only values strictly above it turn
  // white.
  for (auto [v, white] : {std::pair{129, true}, std::pair{128, false}}) {
    run.average = {v, v, v};
    Raster bmp = test::Uniform(30, 30, std::uint8_t(v));
    PenInkThreshold(bmp, run.ctx);
    EXPECT_EQ(bmp.at(10, 10), white ? kWhite : kBlack) << v;
  }
}

TEST_F(PenAndInk2, FullDetailBlackensFlatAreasUpTo199) {
  use(255, 0, 40);  // average 0: flat levels above 96 are white before the detail pass
  // Under full detail, 199 must still be blackened and 200 must stay white.
  for (auto [v, black] : {std::pair{199, true}, std::pair{200, false}}) {
    run.average = {0, 0, 0};
    Raster bmp = test::Uniform(30, 30, std::uint8_t(v));
    PenInkThreshold(bmp, run.ctx);
    EXPECT_EQ(bmp.at(10, 10), black ? kBlack : kWhite) << v;
    EXPECT_EQ(bmp.at(1, 10), kWhite) << "the detail pass keeps two pixels off the edges";
  }
}

TEST_F(PenAndInk2, RightAndBottomBordersSeeTheWhiteMargin) {
  use(15, 64, 40);
  // The average and the flat value are both 140, above 192 - 64 = 128, so the interior turns
  // white.
  run.average = {140, 140, 140};
  Raster bmp = test::Uniform(30, 30, 140);
  PenInkThreshold(bmp, run.ctx);
  EXPECT_EQ(bmp.at(10, 10), kWhite);
  // The last column and the last row come out black, while column 0 stays white.
  EXPECT_EQ(bmp.at(29, 10), kBlack);
  EXPECT_EQ(bmp.at(10, 29), kBlack);
  EXPECT_EQ(bmp.at(0, 10), kWhite);
}

TEST_F(PenAndInk2, AWhiteSpeckInBlackClosesFromStrength11) {
  // Strength 11 closes the single white pixel and 10 leaves it open.
  for (auto [p3, closes] : {std::pair{11, true}, std::pair{10, false}}) {
    use(40, 160, p3);
    Raster bmp = test::Uniform(15, 15, 0);
    bmp.at(7, 7) = kWhite;
    SmoothInkLines(bmp, run.ctx);
    EXPECT_EQ(bmp.at(7, 7), closes ? kBlack : kWhite) << p3;
  }
}

TEST_F(PenAndInk2, StrengthZeroOnlyEndsTheProgressDisplay) {
  use(40, 160, 0);
  run.flags.Processing = true;
  // Starts a progress display so the test can check that strength 0 ends it without touching any
  // pixel.
  run.ctx.progress(0, 10, 1, 2);
  Raster bmp = test::MakeTestPicture(20, 20);
  const Raster before = bmp;
  SmoothInkLines(bmp, run.ctx);
  EXPECT_EQ(bmp, before);
  EXPECT_FALSE(run.channel.running());
}

TEST_F(PenAndInk2, VotingEndsInBlackAndWhiteAndAbortStopsIt) {
  use(40, 160, 60);
  Raster bmp = test::MakeTestPicture(70, 120);
  PenInkThreshold(bmp, run.ctx);
  Raster smoothed = bmp;
  SmoothInkLines(smoothed, run.ctx);
  for (int y = 0; y < 120; ++y)
    for (int x = 0; x < 70; ++x) {
      const Bgr p = smoothed.at(x, y);
      // After voting, every pixel must be exactly black or exactly white.
      ASSERT_TRUE(p == kBlack || p == kWhite);
    }
  run.flags.Processing = true;
  // Every pump raises the abort, so the first pump stops the pass.
  run.ctx.pumpMessages = [&] { run.flags.AbortRequested = true; };
  Raster stopped = bmp;
  SmoothInkLines(stopped, run.ctx);  // stops at row 0 of the first iteration
  // Rows from 1 down must keep the threshold output unchanged.
  for (int y = 1; y < 120; ++y)
    for (int x = 0; x < 70; ++x) ASSERT_EQ(stopped.at(x, y), bmp.at(x, y));
}

TEST_F(PenAndInk2, ThresholdAbortLeavesTheRowsNotVisited) {
  use(40, 160, 60);
  run.flags.Processing = true;
  run.ctx.pumpMessages = [&] { run.flags.AbortRequested = true; };  // first pump after row 45
  const Raster src = test::MakeTestPicture(40, 120);
  Raster bmp = src;
  PenInkThreshold(bmp, run.ctx);
  // Row 46 was never visited and keeps its source colour, while row 45 has already been
  // thresholded.
  EXPECT_EQ(bmp.at(20, 46), src.at(20, 46));
  const Bgr done = bmp.at(20, 45);
  EXPECT_TRUE(done == kBlack || done == kWhite);
}

}  // namespace
}  // namespace ol
