/*
 * Tests BilateralPainting through a helper that renders a copy of a picture into an empty Dst. The
 * cases check the routine's own seeding and how many numbers it draws per daub, that a larger
 * drawing span changes the daubs, and that merging depends on p1, repeats with p3 and skips
 * pictures under four pixels wide or high. The last case checks that an abort empties the full
 * render but leaves the preview alone.
 */
#include "effects/paint/bilateral_painting.h"

#include <gtest/gtest.h>

#include "tests/effects/paint_fixtures.h"

namespace ol {
namespace {

// Paints a copy, so the caller's picture stays unchanged for the repeated renders below. Only the
// drawing span varies between calls; the other arguments are fixed.
Raster Paint(test::TestRun& run, const Raster& picture, int drawingSpan = 0) {
  Raster src = picture, dst;
  BilateralPainting(src, dst, 1, 1, drawingSpan, 0, run.ctx);
  return dst;
}

TEST(BilateralPainting, SeedsItselfAndDrawsFourNumbersPerDaub) {
  struct Case {
    int code, p2, width, height;
    std::int64_t daubs;
  };
  // Only the first case lays daubs. The others cover each way of getting none: p2 at 255, a width
  // under 30, and an effect code other than 5.
  const Case cases[] = {
      {5, 100, 95, 64, 3 * 2 * 155},
      {5, 255, 95, 64, 0},  // p2 = 255: no daubs
      {5, 0, 29, 64, 0},    // narrower than 30
      {6, 5, 95, 64, 0},    // only code 5 lays daubs
  };
  for (const Case& c : cases) {
    test::TestRun run;
    test::UseEffect(run.settings, c.code, {35, c.p2, 4, 127, 0});
    const Raster picture = test::MakeTestPicture(c.width, c.height);
    run.random.seed = 7;
    const Raster first = Paint(run, picture);
    // The routine reseeds itself to 1969 whatever seed it is given, then draws four numbers per
    // daub. A case with no daubs leaves the seed at exactly 1969.
    EXPECT_EQ(run.random.seed, test::SeedAfter(1969, 4 * c.daubs)) << c.code << " " << c.p2;
    run.random.seed = 12345;
    // A different incoming seed gives the same bytes, because the reseeding hides it.
    EXPECT_EQ(Paint(run, picture), first);
  }
}

TEST(BilateralPainting, LargerDrawingsGetLargerDaubs) {
  test::TestRun run;
  test::UseEffect(run.settings, 5, {0, 200, 0, 127, 0});  // p1 = 0: no merging
  const Raster picture = test::MakeTestPicture(120, 90);
  const Raster small = Paint(run, picture, 100), large = Paint(run, picture, 6000);
  EXPECT_NE(small, large);
  EXPECT_EQ(small.width(), 120);
  EXPECT_EQ(large.height(), 90);
}

// Grey with a little noise, which merging flattens.
Raster NoisyGrey(int w, int h) {
  RandomGenerator g;
  Raster r(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const std::uint8_t v = std::uint8_t(120 + g.next(12));
      r.at(x, y) = Bgr{v, v, v};
    }
  return r;
}

// Counts horizontally adjacent equal pixels; a 64x48 picture has at most 48 * 63 = 3024 such
// pairs.
int EqualNeighbours(const Raster& r) {
  int n = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 1; x < r.width(); ++x) n += r.at(x, y) == r.at(x - 1, y);
  return n;
}

TEST(BilateralPainting, MergingFlattensColourOnlyAboveTheThreshold) {
  const Raster picture = NoisyGrey(64, 48);
  test::TestRun run;
  test::UseEffect(run.settings, 6, {0, 5, 40, 127, 0});  // p1 = 0: nothing merges
  const Raster unmerged = Paint(run, picture);
  run.settings.setParam(0, 60);
  const Raster merged = Paint(run, picture);
  // Setting p1 to 60 must at least double the flat pairs that p1 = 0 leaves.
  EXPECT_GT(EqualNeighbours(merged), 2 * EqualNeighbours(unmerged));
  run.settings.setParam(2, 0);
  const Raster once = Paint(run, picture);
  EXPECT_NE(once, unmerged) << "p3 = 0 still merges once";
  // A single merge flattens less than the repeated merging of p3 = 40.
  EXPECT_LT(EqualNeighbours(once), EqualNeighbours(merged));
}

TEST(BilateralPainting, PicturesBelowFourPixelsAreNotMerged) {
  test::TestRun run;
  // Each picture is under four pixels on one side, so even p1 = 255 gives the same bytes as p1 =
  // 0.
  for (const Raster& picture : {test::MakeTestPicture(3, 40), test::MakeTestPicture(40, 3)}) {
    test::UseEffect(run.settings, 6, {0, 5, 10, 200, 0});
    const Raster unmerged = Paint(run, picture);
    run.settings.setParam(0, 255);
    EXPECT_EQ(Paint(run, picture), unmerged);
    EXPECT_EQ(unmerged.width(), picture.width());
  }
}

TEST(BilateralPainting, AbortReturnsAtTheFirstPumpOfAFullRenderOnly) {
  test::TestRun run;
  test::UseEffect(run.settings, 5, {35, 100, 30, 127, 0});
  int pumps = 0;
  // The first pump already requests an abort, so the full render stops at that point.
  run.ctx.pumpMessages = [&] { ++pumps, run.flags.AbortRequested = true; };
  const Raster picture = test::MakeTestPicture(40, 40);
  Raster out = Paint(run, picture);
  const int fullRenderPumps = pumps;
  EXPECT_GE(pumps, 1);
  EXPECT_EQ(out, Raster(40, 40)) << "stopped before the picture reached Dst";

  run.flags.AbortRequested = false;
  // The abort flag is cleared, and the preview must then pump nothing and still write the picture.
  run.ctx.preview = true;
  out = Paint(run, picture);
  EXPECT_EQ(pumps, fullRenderPumps) << "the preview pumps nothing";
  EXPECT_NE(out, Raster(40, 40));
}

}  // namespace
}  // namespace ol
