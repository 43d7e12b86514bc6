/*
 * Tests PencilSketch (effect code 0) against PlainPencilSketch, a pixel-by-pixel version with the
 * same draws followed by the same finishing routines. The tests check byte equality on one and
 * eight threads and a generator seed that follows a fixed draw order whatever seed came before.
 * They also check grey output when no colour is kept, the rows kept after an abort, and white
 * output for pictures with no interior pixel. The plain version reseeds the run's generator to
 * 1969, so its result never depends on the caller's seed.
 */
#include "effects/sketch/pencil_sketch.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cstdlib>

#include "effects/sketch/soften_extremes.h"
#include "platform/arith.h"
#include "raster/finishing.h"
#include "raster/soften_sharpen.h"
#include "raster/window_tone.h"
#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/photo_fixture.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// Stands in SeedAfterSketch for the pencil strip's height, so its next(kStripHeight - 3) mirrors
// the sketch's next(sh - 3).
constexpr int kStripHeight = 166;

// The seed after a sketch whose interior pixels are all edges (or all
// strokes), drawn in the documented order.
std::uint32_t SeedAfterSketch(int w, int h, bool edges) {
  RandomGenerator g;
  g.seed = 1969;
  // Each of the (w - 2) * (h - 2) interior pixels draws once against 100, for example 35 * 27 =
  // 945 pixels at 37x29.
  for (int i = 0; i < (w - 2) * (h - 2); ++i) {
    // A draw of 92 or more is a jump: the strip row and the flip are drawn again.
    if (g.next(100) >= 92) g.next(kStripHeight - 3), g.next(100);
    // An edge pixel then draws a flip and a row, while a stroke pixel makes three next(1) draws,
    // keeping its draw count fixed.
    if (edges) {
      g.next(100), g.next(kStripHeight - 3);
    } else {
      g.next(1), g.next(1), g.next(1);
    }
  }
  return g.seed;
}

// The sketch pixel by pixel with its draws in line, then the same finishing
// routines.
Raster PlainPencilSketch(const Raster& src, RunContext& ctx) {
  const EffectSettings& s = ctx.settings;
  const int p1 = s.param(0), p2 = s.param(1), p3 = s.param(2), p4 = s.param(3), p5 = s.param(4);
  RandomGenerator& rng = ctx.rng();
  // Reseeding here makes the output and the final seed independent of whatever seed the caller
  // left.
  rng.seed = 1969;
  const Raster& strip = ctx.store.pencilStrip();
  const int w = src.width(), h = src.height(), sh = strip.height();
  Raster dst(w, h);
  dst.fill(kWhite);
  auto dist = [](Bgr p, Bgr q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); };
  bool flip = false;
  for (int y = 1; y <= h - 2; ++y) {
    // The starting strip row stays in 1..sh - 2: with sh = 166, row 1 gives 2 and row 164 gives 1.
    int row = y % (sh - 2) + 1;
    for (int x = 1; x <= w - 2; ++x) {
      const Bgr c = src.at(x, y), left = src.at(x - 1, y);
      // Weighted lightness, for example (3 * 100 + 6 * 200 + 50) / 10 = 155.
      const int l = (3 * c.r + 6 * c.g + c.b) / 10;
      if (rng.next(100) >= 92) row = rng.next(sh - 3) + 1, flip = rng.next(100) >= 51;
      // Each of a and b sums colour distances to two neighbours and divides by 4; a pixel is an
      // edge when either reaches p1, so p1 = 0 makes every pixel an edge.
      const int a = (dist(c, left) + dist(c, src.at(x - 1, y - 1))) / 4;
      const int b = (dist(c, src.at(x, y - 1)) + dist(c, src.at(x - 1, y + 1))) / 4;
      int out[3];
      // Channels come from the left neighbour, not from c, in blue, green, red order.
      const int own[3] = {left.b, left.g, left.r};
      if (a >= p1 || b >= p1) {
        flip = rng.next(100) >= 51;
        row = rng.next(sh - 3) + 1;
        int v[3];
        // Ink darkens by twice p2 and by the edge strength a + b, then is clamped to a byte.
        for (int ch = 0; ch < 3; ++ch) v[ch] = ClampByte(own[ch] - 2 * p2 + 255 - a - b);
        // p3 percent of each channel is mixed with the grey mean, so p3 = 0 gives the same grey in
        // all three channels.
        for (int ch = 0; ch < 3; ++ch) out[ch] = ((v[0] + v[1] + v[2]) * (100 - p3) / 3 + p3 * v[ch]) / 100;
      } else {
        rng.next(1), rng.next(1), rng.next(1);
        // The strip column is twice the lightness, spanning columns 0..510.
        const Bgr sp = strip.at(2 * l, row);
        const int t = (sp.b + sp.r + sp.g) / 3;
        int q[3];
        // Each channel is quantised down to tens, so 137 becomes 130.
        for (int ch = 0; ch < 3; ++ch) q[ch] = own[ch] / 10 * 10;
        const int g = (q[0] + q[1] + q[2]) / 3;
        int off = l - t + 2 * (p4 - 127);
        if (flip && !s.SoftenEdges) off += l / 2;
        // For example, p5 = 25 and l = 128 add 25 * 128 / 64 - 25 = 25.
        off += p5 * l / 64 - p5;
        for (int ch = 0; ch < 3; ++ch) out[ch] = (ClampByte(q[ch] + off) * p3 + (100 - p3) * ClampByte(g + off)) / 100;
      }
      // Output lands one pixel up and left, so the last two rows and columns keep the white fill.
      dst.at(x - 1, y - 1) = Bgr{std::uint8_t(out[0]), std::uint8_t(out[1]), std::uint8_t(out[2])};
    }
  }
  // The finishing steps run in the same order as in the sketch: soften, sharpen, contrast 25, then
  // paper texture.
  if (s.SoftenEdges) SoftenExtremes(dst);
  Sharpen(dst);
  IncreaseContrast(dst, 25, ctx);
  if (s.Texture) LayPaperTexture(dst, ctx.store.paperTile, s.textureStrength(), TilePeriod::Size);
  return dst;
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
  // On a flat picture every distance is 0, so p1 = 0 makes every pixel an edge and p1 = 255 makes
  // none.
  for (Case c : {Case{0, true}, Case{255, false}}) {
    test::UseEffect(run.settings, 0, {c.p1, 100, 80, 160, 25});
    run.random.seed = 3;
    const Raster a = render(flat);
    EXPECT_EQ(run.random.seed, SeedAfterSketch(37, 29, c.edges)) << c.p1;
    run.random.seed = 12345;
    // Starting from seed 12345 gives the same bytes as starting from seed 3.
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
    // The third pump raises the abort.
    if (++pumps == 3) run.flags.AbortRequested = true;
  };
  const Raster dst = render(test::Uniform(30, 100, 40));
  EXPECT_NE(dst.at(10, 0), kWhite);
  EXPECT_NE(dst.at(10, 1), kWhite);
  EXPECT_EQ(dst.at(10, 2), kWhite) << "rows 1 and 2 drawn, row 3 stopped at its pump";
}

// An abort in the second block of rows: the rows walked before it are drawn.
TEST_F(PencilSketch1, AnAbortInALaterBlockKeepsTheRowsWalkedBeforeIt) {
  test::UseEffect(run.settings, 0, {25, 100, 80, 160, 25});
  int pumps = 0;
  run.ctx.pumpMessages = [&] {
    if (++pumps == 1500) run.flags.AbortRequested = true;
  };
  const Raster stopped = render(test::MakeTestPicture(70, 2300));
  auto whiteRow = [&](int y) {
    for (int x = 0; x < 70; ++x)
      if (stopped.at(x, y) != kWhite) return false;
    return true;
  };
  // Destination row 1498 holds source row 1499, the last row walked before the stop.
  EXPECT_FALSE(whiteRow(1498));
  for (int y = 1499; y < 2300; ++y) ASSERT_TRUE(whiteRow(y)) << y << ": rows 1..1499 drawn, row 1500 stopped at its pump";
}

// A photo taller than a block of rows, every pixel an edge, none an edge,
// and pictures at the least size, on one and eight threads.
TEST_F(PencilSketch1, MatchesThePlainSketchOnOneAndEightThreads) {
  struct Case {
    Raster picture;
    int p1;
    bool soften;
  };
  const Case cases[] = {{test::GardenPhoto(300, 1100), 25, true}, {test::GardenPhoto(120, 90), 0, false},
                        {test::GardenPhoto(120, 90), 255, true}, {test::MakeTestPicture(3, 3), 25, true},
                        {test::MakeTestPicture(2, 9), 25, true},  {test::MakeTestPicture(9, 2), 25, false}};
  // The thread count is saved and restored after the loop, so the setting does not leak into other
  // tests.
  const int before = omp_get_max_threads();
  for (const Case& c : cases) {
    test::UseEffect(run.settings, 0, {c.p1, 100, 60, 150, 25});
    run.settings.SoftenEdges = c.soften;
    run.settings.Texture = true;
    omp_set_num_threads(1);
    // The reference runs on one thread; both calls begin from seed 1969.
    const Raster want = PlainPencilSketch(c.picture, run.ctx);
    for (int threads : {1, 8}) {
      omp_set_num_threads(threads);
      EXPECT_EQ(render(c.picture), want) << c.picture.width() << "x" << c.picture.height() << " p1 " << c.p1
                                         << " threads " << threads;
    }
  }
  omp_set_num_threads(before);
}

TEST_F(PencilSketch1, PicturesTooSmallForTheWindowStayWhite) {
  test::UseEffect(run.settings, 0, {25, 100, 80, 160, 25});
  // Each size leaves the interior loops empty, so nothing is drawn over the white fill.
  for (auto [w, h] : {std::pair{2, 20}, std::pair{20, 2}, std::pair{1, 1}}) {
    const Raster dst = render(test::Uniform(w, h, 0));
    EXPECT_EQ(dst, test::Uniform(w, h, 255));
  }
}

}  // namespace
}  // namespace ol
