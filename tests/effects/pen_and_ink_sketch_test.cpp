/*
 * Tests the first pen-and-ink sketch (effect code 3) through PenAndInkSketch. The checks cover the
 * generator seed it leaves, its white outer row and column, grey ink on edges, flat tones mapped
 * to hatch tiles, rows kept after an abort, and how often the paper texture repeats. Each test
 * sets the five sliders with UseEffect and renders through a fixture whose TestRun supplies the
 * context, store, settings and flags.
 */
#include "effects/sketch/pen_and_ink_sketch.h"

#include <gtest/gtest.h>

#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct PenAndInk1 : ::testing::Test {
  test::TestRun run;
  Raster render(Raster src) {
    Raster dst;
    PenAndInkSketch(src, dst, run.ctx);
    return dst;
  }
  // Copies hatch cell k from a 3-column atlas of 100x200 cells: column k % 3, row k / 3, so k = 4
  // is column 1, row 1.
  Raster hatch(int k) {
    Raster tile(100, 200);
    CopyAtlasCell(run.store.hatchTiles(), tile, 100, 200, k % 3, k / 3);
    return tile;
  }
};

TEST_F(PenAndInk1, LeavesTheSeedAt1969AndInksInGrey) {
  test::UseEffect(run.settings, 3, {50, 50, 90, 110, 0});
  run.random.seed = 17;
  const Raster dst = render(test::MakeTestPicture(60, 40));
  EXPECT_EQ(run.random.seed, 1969u);
  for (int x = 0; x < 60; ++x) EXPECT_EQ(dst.at(x, 0), kWhite);
  for (int y = 0; y < 40; ++y) EXPECT_EQ(dst.at(0, y), kWhite);
  const Bgr edge = dst.at(16, 10);  // the border of a square
  EXPECT_TRUE(edge.r == edge.g && edge.g == edge.b);
}

TEST_F(PenAndInk1, FlatAreasTakeTheTileOfTheirToneLevel) {
  struct Case {
    int v, p4, tile;  // tile -1: white
  };
  // Black is lightened to 25 (level 1) first; white stays at level 10.
  for (Case c : {Case{0, 127, 1}, Case{0, 152, 2}, Case{255, 127, -1}, Case{0, 102, 0}}) {
    // Only the fourth slider and the flat value change between cases, so the chosen tile depends
    // on tone level alone.
    test::UseEffect(run.settings, 3, {50, 50, 90, c.p4, 0});
    const Raster dst = render(test::Uniform(230, 210, std::uint8_t(c.v)));
    if (c.tile < 0) {
      EXPECT_EQ(dst, test::Uniform(230, 210, 255)) << c.v;
      continue;
    }
    const Raster tile = hatch(c.tile);
    // The points lie in different tile repeats: (105,5) and (205,205) are compared with tile pixel
    // (5,5), so the tile must repeat every 100 columns and 200 rows.
    for (auto [x, y] : {std::pair{5, 5}, std::pair{105, 5}, std::pair{205, 205}, std::pair{150, 3}})
      EXPECT_EQ(dst.at(x, y), tile.at(x % 100, y % 200)) << c.v << " " << c.p4 << " at " << x << "," << y;
  }
}

TEST_F(PenAndInk1, AbortKeepsTheRowsDrawnBeforeIt) {
  test::UseEffect(run.settings, 3, {50, 50, 90, 127, 0});
  int pumps = 0;
  run.ctx.pumpMessages = [&] {
    if (++pumps == 30 + 3) run.flags.AbortRequested = true;  // after the saturation step's 30 rows
  };
  const Raster dst = render(test::Uniform(40, 30, 0));
  const Raster tile = hatch(1);
  // With the abort raised at the 33rd pump, rows up to 2 carry the tile and every row from 3 down
  // keeps the white fill.
  EXPECT_EQ(dst.at(10, 2), tile.at(10, 2));
  EXPECT_EQ(dst.at(10, 3), kWhite);
  EXPECT_EQ(dst.at(10, 29), kWhite);
}

TEST_F(PenAndInk1, StrongTextureRepeatsEveryTileSize) {
  test::UseEffect(run.settings, 3, {50, 50, 90, 110, 0});
  run.settings.Texture = true;
  run.settings.TextureStrengthItem = 2;  // 512: c + 512 - 4 t
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x) run.store.paperTile.at(x, y) = Bgr{0, 0, std::uint8_t(x == 1 ? 200 : 128)};
  const Raster dst = render(test::Uniform(300, 20, 255));
  EXPECT_EQ(dst.at(1, 5).r, 0);  // 255 + 512 - 800, clamped
  EXPECT_EQ(dst.at(257, 5).r, dst.at(1, 5).r);
  // Column 256 wraps to paper column 0, which holds 128: 255 + 512 - 4 * 128 = 255.
  EXPECT_EQ(dst.at(256, 5).r, 255);
}

}  // namespace
}  // namespace ol
