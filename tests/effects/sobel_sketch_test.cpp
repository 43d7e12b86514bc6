/*
 * Checks SobelSketch against PlainSobelSketch, a one-thread reference that walks interior pixels
 * in row order. In the reference, non-edge pixels are hatched with the run's generator and edge
 * pixels get a stroke along the gradient angle through PlainStroke. Comparisons cover both the
 * bytes and the generator seed afterwards, on one and eight threads. Other tests count draws per
 * hatched pixel, check that edges draw none, check hatching on light and dark flat pictures, and
 * check that an abort stops the render.
 */
#include "effects/sketch/sobel_sketch.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <array>

#include "effects/sketch/angle_table.h"
#include "effects/sketch/gradient_strokes.h"
#include "raster/finishing.h"
#include "raster/row_loops.h"
#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/photo_fixture.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using test::SeedAfter;
using test::SetParams;

// The sketch pixel by pixel in row order, every stroke laid as it comes.
void PlainSobelSketch(const Raster& src, Raster& dst, RunContext& ctx) {
  PrepareStrokeDestination(src, dst);
  StrokeCanvas canvas(dst);
  const AngleTable& angles = AngleTable::instance();
  const EffectSettings& s = ctx.settings;
  LuminanceWindow rows(src);
  // Interior rows only; pictures under three rows or columns skip the loop but still pass through
  // preparation and finishing.
  for (int y = 1; y <= src.height() - 2; ++y) {
    rows.moveTo(y);
    // E.g. slider 1 at 127 gives offset (150 - 127) / 4 = 5.
    const int offset = (150 - s.param(1)) / 4, length = s.param(2);
    for (int x = 1; x <= src.width() - 2; ++x) {
      const Gradient g = Sobel(rows, x);
      if (!IsEdge(g, s.param(0))) {
        Hatch(canvas, x, y, rows.mid()[x], s.param(3), ctx.rng());
        continue;
      }
      // E.g. length 30 and magnitude 100: base 30 - 5 = 25, steps (100 / 4) * 30 / 50 = 15, ink
      // falling from 25 to 10 along the stroke.
      const int base = length * g.m / 100 - offset;
      test::PlainStroke(canvas, x, y, angles.cosAt(g.gx, g.gy), angles.sinAt(g.gx, g.gy),
                        (g.m / 4) * length / 50, [base](int k) { return base - k; });
    }
  }
  ApplyFinishing(dst, dst, ctx);
}

// Photos (detailed, and taller than a pumping band), long strokes that leave
// a picture only a few strips, every pixel hatched, pictures of the least
// sizes and flat ones, on one and eight threads with the threaded strips
// reached on small pictures.
TEST(SobelSketch, MatchesThePlainSketchOnOneAndEightThreads) {
  struct Case {
    Raster picture;
    std::array<int, 4> sliders;
    bool soften;
  };
  const Case cases[] = {
      {test::GardenPhoto(640, 130), {7, 127, 30, 127}, true},
      {test::GardenPhoto(333, 61), {0, 255, 100, 0}, false},
      {test::GardenPhoto(150, 47), {255, 0, 0, 255}, true},
      {test::GardenPhoto(97, 45), {3, 200, 70, 60}, true},
      {test::MakeTestPicture(3, 3), {7, 127, 30, 127}, true},
      {test::MakeTestPicture(1, 9), {7, 127, 30, 127}, true},
      {test::MakeTestPicture(2, 30), {0, 127, 30, 127}, false},
      {test::MakeTestPicture(41, 2), {0, 127, 30, 127}, true},
      {test::MakeTestPicture(251, 23), {0, 154, 100, 0}, false},
      {test::Uniform(50, 44, 30), {0, 127, 30, 127}, false},
  };
  const int before = omp_get_max_threads();
  const std::int64_t threadedBefore = threadedPixels;
  // Setting this to 1 sends even tiny pictures through the threaded strips; it is restored after
  // the loop.
  threadedPixels = 1;
  for (const Case& c : cases) {
    test::TestRun run;
    SetParams(run.settings, {c.sliders[0], c.sliders[1], c.sliders[2], c.sliders[3]});
    run.settings.SoftenEdges = c.soften;
    run.settings.Texture = true;
    run.random.seed = 4321;
    Raster want;
    PlainSobelSketch(c.picture, want, run.ctx);
    // The threaded runs must consume exactly the reference's draws.
    const std::uint32_t seedAfter = run.random.seed;
    for (int threads : {1, 8}) {
      omp_set_num_threads(threads);
      run.random.seed = 4321;
      Raster dst;
      SobelSketch(c.picture, dst, run.ctx);
      EXPECT_EQ(dst, want) << c.picture.width() << "x" << c.picture.height() << " p1 " << c.sliders[0]
                           << " threads " << threads;
      EXPECT_EQ(run.random.seed, seedAfter);
    }
  }
  threadedPixels = threadedBefore;
  omp_set_num_threads(before);
}

TEST(SobelSketch, SameSeedSameBytesAndOneDrawPerHatchingPixel) {
  test::TestRun run;
  SetParams(run.settings, {255, 127, 30, 128});  // threshold 255: every pixel hatches
  Raster src = test::MakeTestPicture(61, 47), a, b;
  run.random.seed = 1234;
  SobelSketch(src, a, run.ctx);
  // 61 by 47 has 59 by 45 interior pixels, each hatching with one draw.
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
  // The border column 29 is outside the interior, so it stays white.
  src.fill(Bgr{50, 50, 50});  // d = 154: ink 12..8 on every interior pixel
  SobelSketch(src, dst, run.ctx);
  EXPECT_LT(dst.at(15, 15).g, 255 - 24);
  EXPECT_EQ(dst.at(29, 15), kWhite);
}

TEST(SobelSketch, AbortStopsAtTheNextPumpingPointInAFullRender) {
  test::TestRun run;
  SetParams(run.settings, {7, 127, 30, 127});
  int pumps = 0;
  // Aborts on the first pump; exactly one pump means the render stopped there, leaving row 80
  // unstroked.
  run.ctx.pumpMessages = [&] { ++pumps, run.flags.AbortRequested = true; };
  Raster src = test::MakeTestPicture(40, 100), dst;
  SobelSketch(src, dst, run.ctx);
  EXPECT_EQ(pumps, 1);
  for (int x = 0; x < 40; ++x) EXPECT_EQ(dst.at(x, 80), kWhite);
}

}  // namespace
}  // namespace ol
