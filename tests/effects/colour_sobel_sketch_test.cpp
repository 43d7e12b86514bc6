/*
 * Tests ColourSobelSketch through a fixture that renders into a fresh Dst. One random number is
 * drawn per interior pixel, the paper setting p5 chooses the interior grey, and the one-pixel
 * border stays white. Pixels already black skip their draw, yet the same seed still repeats the
 * same bytes.
 */
#include "effects/sketch/colour_sobel_sketch.h"

#include <gtest/gtest.h>

#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct PencilSketch3 : ::testing::Test {
  test::TestRun run;
  Raster render(const Raster& src) {
    Raster dst;
    ColourSobelSketch(src, dst, run.ctx);
    return dst;
  }
};

TEST_F(PencilSketch3, LightPaperDrawsOneNumberPerPixelAndTakesTheBlendOfWhite) {
  // Threshold 255: every interior pixel hatches; luminance 200 gets no ink.
  struct Case {
    int p5, v, interior;
  };
  for (Case c : {Case{0, 200, 254}, Case{255, 255, 253}}) {
    test::UseEffect(run.settings, 2, {255, 200, 20, 50, c.p5});
    run.random.seed = 9;
    const Raster dst = render(test::Uniform(25, 18, std::uint8_t(c.v)));
    // A 25x18 picture without its one-pixel border has 23 * 16 interior pixels, one draw each.
    EXPECT_EQ(run.random.seed, test::SeedAfter(9, 23 * 16));
    EXPECT_EQ(dst.at(12, 9), (Bgr{std::uint8_t(c.interior), std::uint8_t(c.interior), std::uint8_t(c.interior)}));
    EXPECT_EQ(dst.at(0, 9), kWhite) << "the outer rows and columns are not coloured";
  }
}

TEST_F(PencilSketch3, PixelsAlreadyInkedBlackDrawNoNumber) {
  test::UseEffect(run.settings, 2, {255, 200, 20, 0, 0});  // the darkest hatching
  const Raster black = test::Uniform(40, 40, 0);
  run.random.seed = 9;
  const Raster dst = render(black);
  // Black pixels draw no number, so the seed differs from the 38 * 38 draws a 40x40 picture would
  // need. A second run from seed 9 must still match.
  EXPECT_NE(run.random.seed, test::SeedAfter(9, 38 * 38));
  run.random.seed = 9;
  EXPECT_EQ(render(black), dst);
}

}  // namespace
}  // namespace ol
