/*
 * Tests FillPaintTextureTable and ResourceStore's paint textures. The tables start at zero; once
 * loaded, they hold the red channel of the first 1024x768 texture pixels, with their mean as the
 * truncated average. Column 1024 and row 768 stay zero. A flat texture's mean is its red value; a
 * texture of 1025x769 fits, and one pixel more in either direction raises.
 */
#include "raster/paint_texture_table.h"

#include <gtest/gtest.h>

#include "raster/resource_store.h"

namespace ol {
namespace {

bool AllZero(const PaintTextureTable& t) {
  for (int x = 0; x < PaintTextureTable::kColumns; ++x)
    for (int y = 0; y < PaintTextureTable::kRows; ++y)
      if (t.at(x, y) != 0) return false;
  return true;
}

void ExpectHoldsRedAndMean(const PaintTextureTable& table, const Raster& texture) {
  std::int64_t sum = 0;
  bool same = true;
  for (int y = 0; y < 768; ++y)
    for (int x = 0; x < 1024; ++x) {
      sum += texture.at(x, y).r;
      same = same && table.at(x, y) == texture.at(x, y).r;
    }
  EXPECT_TRUE(same);
  // 786432 = 1024 x 768, so the mean is the integer average of the red bytes.
  EXPECT_EQ(table.mean(), sum / 786432);
  // The table has one column and one row past the texture area, and both stay zero.
  for (int y = 0; y < 768; ++y) EXPECT_EQ(table.at(1024, y), 0);
  for (int x = 0; x < 1024; ++x) EXPECT_EQ(table.at(x, 768), 0);
}

TEST(PaintTextures, TablesAreZeroUntilLoadedThenHoldTheRedChannel) {
  ResourceStore store;
  EXPECT_TRUE(AllZero(store.WatercolourTable));
  EXPECT_TRUE(AllZero(store.ImpastoTable));
  int pumps = 0;
  store.LoadPaintTextures([&] { ++pumps; });
  // One pump per texture row plus one more for each of the two textures: 768 + 1 twice.
  EXPECT_EQ(pumps, 768 + 1 + 768 + 1);
  ExpectHoldsRedAndMean(store.WatercolourTable, store.watercolourTexture());
  ExpectHoldsRedAndMean(store.ImpastoTable, store.impastoTexture());
  EXPECT_NE(store.WatercolourTable.mean(), 0);
}

TEST(PaintTextures, MeanOfFlatTexturesAndOversizedTextures) {
  for (std::uint8_t red : {0, 200, 255}) {
    Raster flat(1024, 768);
    flat.fill(Bgr{1, 2, red});
    PaintTextureTable table;
    FillPaintTextureTable(flat, table, {});
    EXPECT_EQ(table.mean(), red);
  }
  struct Case {
    int w, h;
    bool raises;
  };
  // 1025 x 769 is the largest accepted; 1026 columns or 770 rows raise.
  for (Case c : {Case{1025, 769, false}, Case{1026, 10, true}, Case{10, 770, true}}) {
    PaintTextureTable table;
    Raster texture(c.w, c.h);
    if (c.raises)
      EXPECT_THROW(FillPaintTextureTable(texture, table, {}), PlatformError) << c.w << " x " << c.h;
    else
      EXPECT_NO_THROW(FillPaintTextureTable(texture, table, {}));
  }
}

}  // namespace
}  // namespace ol
