/*
 * Tests the cartoon ColourInk routine through a fixture that renders into a fresh Dst, plus
 * ColourInkPass on its own. The checks cover the bytes being independent of the incoming seed, and
 * the ink threshold on uniform greys with the two-pixel border left uninked. They also cover light
 * greys lifting to white, an aborted ink pass still giving a full-width result, and the progress
 * display ending after a zero-strength pass.
 */
#include "effects/paint/cartoon_colour_ink.h"

#include <gtest/gtest.h>

#include "effects/sketch/colour_ink_pass.h"
#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct ColourInkCartoon : ::testing::Test {
  test::TestRun run;
  Raster render(Raster src) {
    Raster dst;
    ColourInk(src, dst, run.ctx);
    return dst;
  }
};

TEST_F(ColourInkCartoon, SameBytesWhateverTheGeneratorAndLeavesTheSeedAt1969) {
  test::UseEffect(run.settings, 18, {30, 30, 10, 127, 0});
  const Raster src = test::MakeTestPicture(48, 40);
  run.random.seed = 5;
  const Raster a = render(src);
  // The routine leaves the generator at 1969, so the next render starts from the same state.
  EXPECT_EQ(run.random.seed, 1969u);
  run.random.seed = 77;
  EXPECT_EQ(render(src), a);
  EXPECT_EQ(a.width(), 48);
  EXPECT_EQ(a.height(), 40);
}

TEST_F(ColourInkCartoon, UniformAreasTurnBlackExactlyBelowTheInkThreshold) {
  // r = 2 v against p2 - 64 = 82; the outer two rows and columns are never inked.
  struct Case {
    int v;
    bool black;
  };
  // 2 * 40 = 80 is below 82 and inks black, while 2 * 41 = 82 is not below it.
  for (Case c : {Case{40, true}, Case{41, false}}) {
    test::UseEffect(run.settings, 18, {30, 146, 0, 127, 0});
    const Raster dst = render(test::Uniform(20, 20, std::uint8_t(c.v)));
    EXPECT_EQ(dst.at(10, 10) == kBlack, c.black) << c.v;
    // Column 1 and row 18 of a 20x20 picture lie in the outer two columns and rows.
    EXPECT_NE(dst.at(1, 10), kBlack);
    EXPECT_NE(dst.at(10, 18), kBlack);
  }
}

TEST_F(ColourInkCartoon, LightGreysAreLiftedToWhite) {
  // Luminance 215 (channel 228) + 25 reaches 240.
  test::UseEffect(run.settings, 18, {30, 30, 0, 127, 0});
  const Raster dst = render(test::Uniform(20, 20, 228));
  EXPECT_EQ(dst.at(10, 10), kWhite);
}

TEST_F(ColourInkCartoon, InkPassStopsAtAnAbortButTheRestStillRuns) {
  test::UseEffect(run.settings, 18, {30, 30, 10, 127, 0});
  int pumps = 0;
  // The first pump requests the abort; the steps after the ink pass must still give a
  // 40-pixel-wide result.
  run.ctx.pumpMessages = [&] { ++pumps, run.flags.AbortRequested = true; };
  const Raster dst = render(test::MakeTestPicture(40, 30));
  EXPECT_GE(pumps, 1);
  EXPECT_EQ(dst.width(), 40);
}

TEST(ColourInkPass, EveryPixelIsAnEdgeAtFullEdgeIntensity) {
  // p2 = 255: B is the softened source at 98 per cent (then softened), so a
  // uniform 200 becomes 196 away from the border.
  test::TestRun run;
  test::UseEffect(run.settings, 18, {30, 255, 3, 127, 0});
  Raster a = test::Uniform(16, 12, 200), b;
  ColourInkPass(a, b, run.ctx);
  // The pass alone also leaves the seed at 1969.
  EXPECT_EQ(run.random.seed, 1969u);
  EXPECT_EQ(b.at(8, 6), (Bgr{196, 196, 196}));
}

TEST(ColourInkPass, OnePassAtZeroStrengthStartsAndEndsTheProgressDisplay) {
  test::TestRun run;
  run.flags.Processing = true;
  test::UseEffect(run.settings, 18, {30, 30, 0, 127, 0});
  Raster a = test::MakeTestPicture(16, 12), b;
  ColourInkPass(a, b, run.ctx);
  // With p3 = 0, the progress channel must not be left running.
  EXPECT_FALSE(run.channel.running());
}

}  // namespace
}  // namespace ol
