#include "effects/sketch/pencil_sketch.h"

#include <gtest/gtest.h>
#include <omp.h>

#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

constexpr int kStripHeight = 166;

// The seed after a sketch whose interior pixels are all edges (or all
// strokes), drawn in the documented order.
std::uint32_t SeedAfterSketch(int w, int h, bool edges) {
  RandomGenerator g;
  g.seed = 1969;
  for (int i = 0; i < (w - 2) * (h - 2); ++i) {
    if (g.next(100) >= 92) g.next(kStripHeight - 3), g.next(100);
    if (edges) {
      g.next(100), g.next(kStripHeight - 3);
    } else {
      g.next(1), g.next(1), g.next(1);
    }
  }
  return g.seed;
}

struct PencilSketch1 : ::testing::Test {
  test::TestRun run;
  Raster render(const Raster& src) {
    Raster dst;
    PencilSketch(src, dst, run.ctx);
    return dst;
  }
};

TEST_F(PencilSketch1, SameBytesWhateverRanBeforeAndDrawsInTheDocumentedOrder) {
  struct Case {
    int p1;
    bool edges;
  };
  const Raster flat = test::Uniform(37, 29, 90);
  for (Case c : {Case{0, true}, Case{255, false}}) {
    test::UseEffect(run.settings, 0, {c.p1, 100, 80, 160, 25});
    run.random.seed = 3;
    const Raster a = render(flat);
    EXPECT_EQ(run.random.seed, SeedAfterSketch(37, 29, c.edges)) << c.p1;
    run.random.seed = 12345;
    EXPECT_EQ(render(flat), a);
  }
  test::UseEffect(run.settings, 0, {25, 100, 80, 160, 25});
  const Raster photo = test::MakeTestPicture(53, 41);
  const Raster a = render(photo);
  EXPECT_EQ(render(photo), a);
}

TEST_F(PencilSketch1, NoColourKeptGivesGreyEverywhere) {
  run.average = {128, 128, 128};  // a grey level for the contrast step
  const Raster photo = test::MakeTestPicture(40, 32);
  test::UseEffect(run.settings, 0, {25, 100, 0, 160, 25});
  const Raster grey = render(photo);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 40; ++x) {
      const Bgr p = grey.at(x, y);
      ASSERT_TRUE(p.r == p.g && p.g == p.b) << x << "," << y;
    }
  test::UseEffect(run.settings, 0, {25, 100, 100, 160, 25});
  const Raster coloured = render(photo);
  EXPECT_NE(coloured.at(20, 16).r, coloured.at(20, 16).g);
}

TEST_F(PencilSketch1, AbortKeepsTheRowsDrawnSoFar) {
  test::UseEffect(run.settings, 0, {25, 100, 80, 160, 25});
  int pumps = 0;
  run.ctx.pumpMessages = [&] {
    if (++pumps == 3) run.flags.AbortRequested = true;
  };
  const Raster dst = render(test::Uniform(30, 100, 40));
  EXPECT_NE(dst.at(10, 0), kWhite);
  EXPECT_NE(dst.at(10, 1), kWhite);
  EXPECT_EQ(dst.at(10, 2), kWhite) << "rows 1 and 2 drawn, row 3 stopped at its pump";
}

// Taller than a block of rows: the walk of one block runs beside the
// pixels of the block before it and the peaks of the block after it.
TEST_F(PencilSketch1, BlocksOfRowsGiveTheSameBytesOnOneAndEightThreadsAndStopAtAnAbort) {
  test::UseEffect(run.settings, 0, {25, 100, 80, 160, 25});
  run.settings.SoftenEdges = true;
  const Raster photo = test::MakeTestPicture(70, 2300);
  const int before = omp_get_max_threads();
  omp_set_num_threads(1);
  const Raster one = render(photo);
  omp_set_num_threads(8);
  EXPECT_EQ(render(photo), one);
  int pumps = 0;
  run.ctx.pumpMessages = [&] {
    if (++pumps == 1500) run.flags.AbortRequested = true;
  };
  const Raster stopped = render(photo);
  omp_set_num_threads(before);
  auto whiteRow = [&](int y) {
    for (int x = 0; x < 70; ++x)
      if (stopped.at(x, y) != kWhite) return false;
    return true;
  };
  EXPECT_FALSE(whiteRow(1498));
  for (int y = 1499; y < 2300; ++y) ASSERT_TRUE(whiteRow(y)) << y << ": rows 1..1499 drawn, row 1500 stopped at its pump";
}

TEST_F(PencilSketch1, PicturesTooSmallForTheWindowStayWhite) {
  test::UseEffect(run.settings, 0, {25, 100, 80, 160, 25});
  for (auto [w, h] : {std::pair{2, 20}, std::pair{20, 2}, std::pair{1, 1}}) {
    const Raster dst = render(test::Uniform(w, h, 0));
    EXPECT_EQ(dst, test::Uniform(w, h, 255));
  }
}

}  // namespace
}  // namespace ol
