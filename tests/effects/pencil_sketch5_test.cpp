#include "effects/sketch/pencil_sketch5.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct PencilSketch5Test : ::testing::Test {
  test::TestRun run;
  Raster render(const Raster& src, Raster dst = {}) {
    PencilSketch5(src, dst, run.ctx);
    return dst;
  }
};

TEST_F(PencilSketch5Test, SameSeedSameBytesAndTheToneLayerLeaves1969) {
  test::UseEffect(run.settings, 24, {50, 150, 25, 128, 200});
  const Raster src = test::MakeTestPicture(50, 40);
  run.random.seed = 21;
  const Raster a = render(src);
  EXPECT_EQ(run.random.seed, 1969u);
  run.random.seed = 21;
  EXPECT_EQ(render(src), a);
  run.random.seed = 22;
  EXPECT_NE(render(src), a);
}

TEST_F(PencilSketch5Test, WhitePaperGetsNoLinesWhateverTheCanvasHeld) {
  // p1 = 255: no edge strokes; p3 = 0: no tone layer; p5 = 0: no wash.
  test::UseEffect(run.settings, 24, {255, 150, 0, 128, 0});
  const Raster white = test::Uniform(30, 20, 255);
  EXPECT_EQ(render(white, test::Uniform(30, 20, 0)), white);
}

TEST_F(PencilSketch5Test, WhitePixelsDrawFiveNumbersEach) {
  test::UseEffect(run.settings, 24, {255, 150, 0, 128, 0});
  run.ctx.pumpMessages = [&] { run.flags.AbortRequested = true; };  // stops after row 0
  run.random.seed = 4;
  render(test::Uniform(30, 20, 255));
  EXPECT_EQ(run.random.seed, test::SeedAfter(4, 5 * 30));
}

TEST_F(PencilSketch5Test, BlackPicturesGetLinesEverywhere) {
  test::UseEffect(run.settings, 24, {255, 150, 0, 128, 0});
  run.ctx.pumpMessages = [&] { run.flags.AbortRequested = true; };  // stops after row 0 of pass 1
  const Raster dst = render(test::Uniform(40, 1, 0));
  for (int x = 0; x < 40; ++x) EXPECT_LT(dst.at(x, 0).g, 255) << x;
}

TEST_F(PencilSketch5Test, ToneLayerIsInvisibleAtZeroBlendingAndLeaves1969) {
  Raster drawing = test::MakeTestPicture(30, 20);
  const Raster before = drawing;
  test::UseEffect(run.settings, 24, {50, 150, 0, 128, 0});
  PencilToneShading(test::MakeTestPicture(30, 20), drawing, run.ctx);
  EXPECT_EQ(drawing, before);
  EXPECT_EQ(run.random.seed, 1969u);
  test::UseEffect(run.settings, 24, {50, 150, 100, 128, 0});
  PencilToneShading(test::MakeTestPicture(30, 20), drawing, run.ctx);
  EXPECT_NE(drawing, before);
}

TEST_F(PencilSketch5Test, AbortInAnEdgePassKeepsTheStrokesOfTheRowsDone) {
  // A full render pumps every 200 rows; stopping at row 200 of pass 2 keeps
  // the strokes of rows 1..200 and draws nothing below.
  test::UseEffect(run.settings, 24, {0, 150, 0, 128, 0});
  int pumps = 0;
  run.ctx.pumpMessages = [&] {
    if (++pumps == 4) run.flags.AbortRequested = true;  // rows 0, 200, 400 of pass 1, then row 200 of pass 2
  };
  Raster src = test::Uniform(10, 420, 255);
  const Raster dst = render(src);
  EXPECT_NE(dst.at(5, 150), kWhite) << "flat areas get one-pixel strokes at p1 = 0";
  EXPECT_EQ(dst.at(5, 300), kWhite);
}

TEST_F(PencilSketch5Test, EdgePassesRepaintTheirStrokesEvery200Rows) {
  // Grey bands on white: p4 = 255 leaves pass 1 without lines, p1 = 1 keeps
  // the flat areas free of strokes.
  test::UseEffect(run.settings, 24, {1, 150, 0, 255, 0});
  Raster src = test::Uniform(30, 300, 255);
  for (int y = 0; y < 300; ++y)
    for (int x = 0; x < 30; ++x)
      if ((y >= 90 && y < 110) || (y >= 240 && y < 260)) src.at(x, y) = Bgr{200, 200, 200};
  std::vector<Raster> partials;
  run.ctx.paintPartial = [&](const Raster& r) { partials.push_back(r); };
  render(src);
  ASSERT_EQ(partials.size(), 4u) << "rows 0 and 200 of pass 1, row 200 of passes 2 and 3";
  EXPECT_EQ(partials[1], test::Uniform(30, 300, 255)) << "pass 1 drew nothing";
  const Raster& pass2 = partials[2];
  int inked = 0;
  for (int y = 80; y < 120; ++y)
    for (int x = 0; x < 30; ++x) inked += pass2.at(x, y) != kWhite;
  EXPECT_GT(inked, 0) << "the strokes of rows 1..200 are shown";
  for (int y = 201 + 35; y < 300; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(pass2.at(x, y), kWhite) << x << "," << y;
}

// The edge strokes take both from one reduction of the angle: the same
// values as the two functions apart, over the arc tangents of the gradients.
TEST(EdgeStrokeAngles, SineAndCosineTogetherAsApart) {
  for (int gx = -1020; gx <= 1020; gx += 3)
    for (int gy = -1020; gy <= 1020; gy += 5) {
      const double a = static_cast<double>(atan2l(gx, gy) + 1.5707L);
      long double s, c;
      sincosl(a, &s, &c);
      ASSERT_EQ(s, sinl(a)) << gx << "," << gy;
      ASSERT_EQ(c, cosl(a)) << gx << "," << gy;
    }
}

}  // namespace
}  // namespace ol
