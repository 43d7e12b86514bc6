/*
 * Checks the bitmaps a ResourceStore supplies: brush tips, hatch and pencil tone tiles, paper and
 * other textures, the pencil strip and stamps. Cell cuts one cell out of an atlas through
 * CopyAtlasCell. RedStats reduces a raster to figures on its red channel, which the tests then
 * bound. All fixture tests share one store built on first use, while the last test builds its own
 * to see the state a new store starts in.
 */
#include "raster/resource_store.h"

#include <gtest/gtest.h>

#include <cmath>

namespace ol {
namespace {

// Figures over the red channel only; grey stays true only while every pixel so far has had equal
// red, green and blue.
struct Stats {
  double mean = 0, sd = 0;
  int minRed = 255;
  bool grey = true;
};

// The deviation is the square root of the mean of squares less the squared mean: reds 100 and 200
// give mean 150 and sqrt(25000 - 22500) = 50.
Stats RedStats(const Raster& r) {
  Stats s;
  double sum = 0, sq = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) {
      Bgr p = r.at(x, y);
      sum += p.r;
      sq += double(p.r) * p.r;
      s.minRed = std::min<int>(s.minRed, p.r);
      s.grey = s.grey && p.r == p.g && p.g == p.b;
    }
  double n = double(r.width()) * r.height();
  s.mean = sum / n;
  s.sd = std::sqrt(sq / n - s.mean * s.mean);
  return s;
}

// Cells are numbered row by row, perRow to a row: n = 7 with perRow = 5 is column 2 of row 1.
Raster Cell(const Raster& atlas, int w, int h, int n, int perRow) {
  Raster cell(w, h);
  CopyAtlasCell(atlas, cell, w, h, n % perRow, n / perRow);
  return cell;
}

class Store : public testing::Test {
 protected:
  // A function-local static, so the store is built once, on the first call, and every Store test
  // reads that same instance.
  static ResourceStore& store() {
    static ResourceStore s;
    return s;
  }
};

// The atlas holds 40 tips of 250 by 250, five to a row. A pixel counts as paint when its red is
// below 245, and each tip needs more than 6250 such pixels.
TEST_F(Store, EveryBrushTipHasPaintAndStaysInsideItsCircle) {
  for (int n = 0; n < 40; ++n) {
    Raster tip = Cell(store().brushAtlas(), 250, 250, n, 5);
    int paint = 0, outside = 0;
    for (int y = 0; y < 250; ++y)
      for (int x = 0; x < 250; ++x) {
        bool ink = tip.at(x, y).r < 245;
        paint += ink;
        // The cell's centre lies between pixels 124 and 125; paint farther than 124 from it counts
        // as outside the circle.
        outside += ink && std::hypot(x - 124.5, y - 124.5) > 124;
      }
    EXPECT_GT(paint, 250 * 250 / 10) << "tip " << n;
    EXPECT_EQ(outside, 0) << "tip " << n;
  }
}

// Each tile's mean red must beat the one before it by more than 10, so tone rises with the index.
// Every tile still needs some red under 180, and the lightest must stay under 240.
TEST_F(Store, ToneTilesRunFromDarkToLight) {
  struct Atlas {
    const Raster& atlas;
    int w, h, count, perRow;
  };
  for (Atlas a :
       {Atlas{store().hatchTiles(), 100, 200, 9, 3}, Atlas{store().pencilTones(), 256, 205, 10, 5}}) {
    double previous = 0;
    for (int n = 0; n < a.count; ++n) {
      Stats s = RedStats(Cell(a.atlas, a.w, a.h, n, a.perRow));
      EXPECT_GT(s.mean, previous + 10) << a.w << " tile " << n;
      EXPECT_LT(s.minRed, 180) << a.w << " tile " << n << " has no ink";
      EXPECT_TRUE(s.grey);
      previous = s.mean;
    }
    EXPECT_LT(previous, 240);
  }
}

// Readers mix neighbouring tiles pixel by pixel along a soft change of tone:
// a darker tile must keep the lighter one's marks, or the mix turns to
// scribble. The lightest tiles leave most of the paper bare.
TEST_F(Store, DarkerTilesKeepTheMarksOfLighterOnesAndTheLightsStayClean) {
  struct Atlas {
    const Raster& atlas;
    int w, h, count, perRow;
    // Fraction of the lightest tile's pixels that must be bare paper, that is, red above 240.
    double lightestBare;
  };
  for (Atlas a : {Atlas{store().hatchTiles(), 100, 200, 9, 3, 0.7},
                  Atlas{store().pencilTones(), 256, 205, 10, 5, 0.7}}) {
    // The last index is the lightest tile.
    Raster lighter = Cell(a.atlas, a.w, a.h, a.count - 1, a.perRow);
    int bare = 0;
    for (int y = 0; y < a.h; ++y)
      for (int x = 0; x < a.w; ++x) bare += lighter.at(x, y).r > 240;
    EXPECT_GT(bare, a.lightestBare * a.w * a.h) << a.w;
    // Walks from the second lightest tile toward the darkest, comparing each with the tile just
    // lighter. A pixel is lost when it is more than 60 redder than there, so a 100 by 200 hatch
    // tile may lose fewer than 200.
    for (int n = a.count - 2; n >= 0; --n) {
      Raster tile = Cell(a.atlas, a.w, a.h, n, a.perRow);
      int lost = 0;
      for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) lost += tile.at(x, y).r > lighter.at(x, y).r + 60;
      EXPECT_LT(lost, a.w * a.h / 100) << a.w << " tile " << n;
      lighter = tile;
    }
  }
}

// Ten 256 by 256 textures, five to a row: the mean red must sit within 3 of 128, with a deviation
// above 8, all in grey.
TEST_F(Store, PaperTexturesAreGrainsAroundTheNeutralGrey) {
  for (int n = 0; n < 10; ++n) {
    Stats s = RedStats(Cell(store().paperTextures(), 256, 256, n, 5));
    EXPECT_NEAR(s.mean, 128, 3) << "texture " << n;
    EXPECT_GT(s.sd, 8) << "texture " << n;
    EXPECT_TRUE(s.grey);
  }
}

// Readers wrap one pixel short of a texture's size, so the last column and
// row must repeat the first ones for the texture to tile without a seam.
bool RepeatsOnePixelShort(const Raster& r) {
  for (int y = 0; y < r.height(); ++y)
    if (!(r.at(r.width() - 1, y) == r.at(0, y))) return false;
  for (int x = 0; x < r.width(); ++x)
    if (!(r.at(x, r.height() - 1) == r.at(x, 0))) return false;
  return true;
}

TEST_F(Store, TexturesRepeatOnePixelShortOfTheirSize) {
  for (int n = 0; n < 10; ++n)
    EXPECT_TRUE(RepeatsOnePixelShort(Cell(store().paperTextures(), 256, 256, n, 5))) << "texture " << n;
  for (const Raster* texture :
       {&store().watercolourTexture(), &store().impastoTexture(), &store().oldPaper()})
    EXPECT_TRUE(RepeatsOnePixelShort(*texture));
}

// Sampling every fourth column from 24 to 500, a column's mean red must be within 2.5 of half its
// index, so column 200 averages between 97.5 and 102.5.
TEST_F(Store, PencilStripColumnsAverageHalfTheirIndex) {
  const Raster& strip = store().pencilStrip();
  for (int x = 24; x <= 500; x += 4) {
    double sum = 0;
    for (int y = 0; y < strip.height(); ++y) sum += strip.at(x, y).r;
    EXPECT_NEAR(sum / strip.height(), x / 2.0, 2.5) << "column " << x;
  }
  EXPECT_GT(RedStats(strip).sd, 60);
}

TEST_F(Store, StampsAndTexturesCarryTheirMarks) {
  Stats paper = RedStats(store().oldPaper());
  // The aged paper must average within 12 of 200.
  EXPECT_NEAR(paper.mean, 200, 12);
  EXPECT_LT(paper.minRed, 160);  // foxing and tide marks
  // Both stamps need some red below 60 and a white top-left pixel.
  for (const Raster* stamp : {&store().pencilStamp(), &store().customBrush()}) {
    Stats s = RedStats(*stamp);
    EXPECT_LT(s.minRed, 60);
    EXPECT_EQ(stamp->at(0, 0), kWhite);
  }
  for (const Raster* texture : {&store().watercolourTexture(), &store().impastoTexture()})
    EXPECT_GT(RedStats(*texture).sd, 15);
}

// A fresh store outside the shared fixture, so its working brush is untouched: it must equal the
// atlas cell at column 0, row 0, and the paper tile starts 256 wide.
TEST(ResourceStore, WorkingBrushStartsAsTheFirstTip) {
  ResourceStore store;
  Raster first(250, 250);
  CopyAtlasCell(store.brushAtlas(), first, 250, 250, 0, 0);
  EXPECT_TRUE(store.brushImage() == first);
  EXPECT_EQ(store.paperTile.width(), 256);
}

}  // namespace
}  // namespace ol
