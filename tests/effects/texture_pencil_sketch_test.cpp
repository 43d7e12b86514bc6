/*
 * Tests TexturePencilSketch through a fixture that owns a test run and renders a copy of a
 * picture. It covers the generator's final state and repeatability, flat light tones, the
 * block-contrast slider's change to the caller's picture, and tinting. It also covers abort by
 * rows and pictures of one or two rows.
 */
#include "effects/sketch/texture_pencil_sketch.h"

#include <gtest/gtest.h>

#include "effects/sketch/pencil_sketch5.h"
#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct PencilSketch4 : ::testing::Test {
  test::TestRun run;
  Raster render(Raster src) {
    Raster dst;
    TexturePencilSketch(src, dst, run.ctx);
    return dst;
  }
  // Compares every pixel with the top-left one; an empty raster counts as equal.
  bool allEqual(const Raster& r) {
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        if (r.at(x, y) != r.at(0, 0)) return false;
    return true;
  }
};

TEST_F(PencilSketch4, LeavesTheSeedAt1969AndGivesTheSameBytes) {
  test::UseEffect(run.settings, 23, {30, 50, 20, 155, 120});
  const Raster src = test::MakeTestPicture(60, 50);
  run.random.seed = 8;
  const Raster a = render(src);
  // Started from 8, the seed ends at 1969; the second render starts from 1969 and must still match
  // byte for byte.
  EXPECT_EQ(run.random.seed, 1969u);
  EXPECT_EQ(render(src), a);
}

TEST_F(PencilSketch4, TonesFromWhiteOnAreFlatAndMidTonesShowTheTiles) {
  // t = 240: tile 10 and 11, both white.
  test::UseEffect(run.settings, 23, {30, 50, 0, 128 + 240 - 200, 0});
  const Raster light = render(test::Uniform(300, 220, 200));
  EXPECT_TRUE(allEqual(light));
  EXPECT_EQ(light.at(0, 0), kWhite);
  test::UseEffect(run.settings, 23, {30, 50, 0, 128, 0});
  EXPECT_FALSE(allEqual(render(test::Uniform(300, 220, 128))));
}

TEST_F(PencilSketch4, BlockContrastChangesTheCallersPictureOnlyWhenAsked) {
  const Raster photo = test::MakeTestPicture(40, 30);
  for (int p3 : {0, 20}) {
    test::UseEffect(run.settings, 23, {30, 50, p3, 155, 0});
    Raster src = photo, dst;
    // src is passed by non-const reference; with the third slider at 20 the effect alters it, and
    // at 0 it must be left as it was.
    TexturePencilSketch(src, dst, run.ctx);
    EXPECT_EQ(src == photo, p3 == 0) << p3;
  }
}

TEST_F(PencilSketch4, ColourIntensityTintsTheGreyDrawing) {
  const Raster photo = test::MakeTestPicture(40, 30);
  test::UseEffect(run.settings, 23, {30, 50, 0, 155, 0});
  const Raster grey = render(photo);
  test::UseEffect(run.settings, 23, {30, 50, 0, 155, 255});
  const Raster tinted = render(photo);
  const Bgr g = grey.at(5, 20), t = tinted.at(5, 20);  // under the test picture's red square
  EXPECT_LT(std::abs(g.r - g.b), 20);
  EXPECT_GT(t.r - t.b, 20);
}

TEST_F(PencilSketch4, AbortKeepsTheRowsDrawnBeforeIt) {
  test::UseEffect(run.settings, 23, {30, 50, 0, 128, 0});
  int pumps = 0;
  run.ctx.pumpMessages = [&] {
    // Pump 3 sets the abort, so rows 0 and 1 are drawn while rows 2 to 29 stay white.
    if (++pumps == 3) run.flags.AbortRequested = true;  // at the check before row 2
  };
  const Raster dst = render(test::Uniform(40, 30, 60));
  EXPECT_NE(dst.at(10, 1), kWhite);
  EXPECT_EQ(dst.at(10, 2), kWhite);
  EXPECT_EQ(dst.at(10, 29), kWhite);
}

TEST_F(PencilSketch4, PicturesOfOneOrTwoRowsRenderInAFullRun) {
  run.flags.Processing = true;  // the progress total is then 0 or -1
  test::UseEffect(run.settings, 23, {30, 50, 20, 155, 100});
  for (auto [w, h] : {std::pair{30, 2}, std::pair{30, 1}, std::pair{1, 30}}) {
    const Raster dst = render(test::MakeTestPicture(w, h));
    EXPECT_EQ(dst.width(), w);
    EXPECT_EQ(dst.height(), h);
  }
}

}  // namespace
}  // namespace ol
