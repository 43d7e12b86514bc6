#include "effects/sketch/sobel_sketch.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

using test::SetParams;
using test::SeedAfter;

TEST(SobelSketch, SameSeedSameBytesAndOneDrawPerHatchingPixel) {
  test::TestRun run;
  SetParams(run.settings, {255, 127, 30, 128});  // threshold 255: every pixel hatches
  Raster src = test::MakeTestPicture(61, 47), a, b;
  run.random.seed = 1234;
  SobelSketch(src, a, run.ctx);
  EXPECT_EQ(run.random.seed, SeedAfter(1234, 59 * 45));
  run.random.seed = 1234;
  SobelSketch(src, b, run.ctx);
  EXPECT_EQ(a, b);
  run.random.seed = 99;
  SobelSketch(src, b, run.ctx);
  EXPECT_NE(a, b);
}

TEST(SobelSketch, EdgePixelsDrawNoRandomNumber) {
  test::TestRun run;
  SetParams(run.settings, {7, 127, 30, 127});
  Raster src(20, 20), dst;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) src.at(x, y) = x < 10 ? kBlack : kWhite;
  run.random.seed = 5;
  SobelSketch(src, dst, run.ctx);
  // Columns 9 and 10 are edges on all 18 interior rows.
  EXPECT_EQ(run.random.seed, SeedAfter(5, 18 * 18 - 2 * 18));
}

TEST(SobelSketch, LightPicturesGetNoHatching) {
  test::TestRun run;
  SetParams(run.settings, {7, 127, 30, 128});
  Raster src(30, 30), dst;
  src.fill(Bgr{122, 122, 122});
  SobelSketch(src, dst, run.ctx);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(dst.at(x, y), kWhite);
  src.fill(Bgr{50, 50, 50});  // d = 154: ink 12..8 on every interior pixel
  SobelSketch(src, dst, run.ctx);
  EXPECT_LT(dst.at(15, 15).g, 255 - 24);
  EXPECT_EQ(dst.at(29, 15), kWhite);
}

TEST(SobelSketch, AbortStopsAtTheNextPumpingPointInAFullRender) {
  test::TestRun run;
  SetParams(run.settings, {7, 127, 30, 127});
  int pumps = 0;
  run.ctx.pumpMessages = [&] { ++pumps, run.flags.AbortRequested = true; };
  Raster src = test::MakeTestPicture(40, 100), dst;
  SobelSketch(src, dst, run.ctx);
  EXPECT_EQ(pumps, 1);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(dst.at(x, 80), kWhite);
}

}  // namespace
}  // namespace ol
