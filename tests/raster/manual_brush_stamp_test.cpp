/*
 * Tests BrushWeight and StampManualBrush, which tints a patch with a brush tip and lowers a shared
 * BrushMask under the patch. The mask is lowered only where the patch overlaps the drawing. The
 * cases pin the truncated weights for several reds and strengths. They also check tinting by dark
 * and pale tips, clipping at the drawing's edge and that a repeated or weaker stamp never raises
 * the mask. A last check refuses patches taller than kMaxPatchRows.
 */
#include "raster/manual_brush_stamp.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/raster/pictures.h"

namespace ol {
namespace {

using test::Uniform;

Raster Tip(std::uint8_t red, std::uint8_t green = 0, std::uint8_t blue = 0) {
  Raster tip(200, 200);
  tip.fill(Bgr{blue, green, red});
  return tip;
}

// Red 0 at strength 100 gives weight 0, and red 255 at strength 40 or 100 gives 255; lower
// strengths and paler reds move the weight toward 255 with both terms truncated.
TEST(ManualBrushStamp, WeightTruncatesBothTerms) {
  struct Case {
    int red, strength, weight;
  } cases[] = {{0, 100, 0},     {0, 5, 242},   {255, 50, 254},  {255, 40, 255},
               {255, 100, 255}, {255, 5, 254}, {128, 100, 128}, {100, 50, 177}};
  for (const Case& c : cases)
    EXPECT_EQ(BrushWeight(c.red, c.strength), c.weight) << c.red << " " << c.strength;
}

TEST(ManualBrushStamp, DarkTipTintsAndLowersTheMask) {
  for (std::uint8_t grey : {100, 200}) {
    Raster patch = Uniform(6, 6, grey);
    BrushMask mask(20, 20);
    // The 6x6 patch at (3,4) covers mask columns 3..8 and rows 4..9, so (8,9) is lowered while
    // (9,9) and (2,4) keep 255.
    StampManualBrush(patch, 3, 4, Tip(0), 100, mask, 20, 20);
    const Bgr p = patch.at(2, 2);
    // A black tip at strength 100 gives red and blue the larger of the patch grey and 150, and
    // zeroes green.
    EXPECT_EQ(p.r, std::max<int>(grey, 150));
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, std::max<int>(grey, 150));
    EXPECT_EQ(mask.at(3, 4), 0);
    EXPECT_EQ(mask.at(8, 9), 0);
    EXPECT_EQ(mask.at(9, 9), 255);
    EXPECT_EQ(mask.at(2, 4), 255);
  }
}

TEST(ManualBrushStamp, PaleTipLeavesThePatchButStillLowersTheMask) {
  struct Case {
    int strength, weight;
  } cases[] = {{50, 254}, {40, 255}};
  for (const Case& c : cases) {
    Raster patch = test::NoisePicture(8, 8), before = patch;
    BrushMask mask(8, 8);
    // A white tip leaves every patch pixel as it was, yet the mask still takes the weight for red
    // 255 at that strength: 254 at 50, 255 at 40.
    StampManualBrush(patch, 0, 0, Tip(255, 255, 255), c.strength, mask, 8, 8);
    EXPECT_EQ(patch, before);
    EXPECT_EQ(mask.at(5, 5), c.weight);
  }
}

TEST(ManualBrushStamp, PatchOverTheEdgeLowersTheMaskOnlyInsideTheDrawing) {
  Raster patch = Uniform(6, 6, 255);
  BrushMask mask(10, 10);
  // The patch at (7,-2) spans mask columns 7..12 and rows -2..3; only columns 7..9 and rows 0..3
  // lie in the 10x10 mask, and strength 5 gives weight 242 there.
  StampManualBrush(patch, 7, -2, Tip(0), 5, mask, 10, 10);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(patch.at(x, y).g, 0) << x << "," << y;  // tinted everywhere
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x) EXPECT_EQ(mask.at(x, y), x >= 7 && y < 4 ? 242 : 255) << x << "," << y;
}

TEST(ManualBrushStamp, StampsOnlyEverLowerTheMask) {
  Raster patch = test::NoisePicture(6, 6);
  BrushMask mask(12, 12);
  StampManualBrush(patch, 2, 2, Tip(0), 100, mask, 12, 12);
  Raster once = patch;
  BrushMask onceMask = mask;
  // A second identical stamp changes neither patch nor mask, so neither the tint nor the lowering
  // builds up.
  StampManualBrush(patch, 2, 2, Tip(0), 100, mask, 12, 12);
  EXPECT_EQ(patch, once);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 12; ++x) ASSERT_EQ(mask.at(x, y), onceMask.at(x, y));
  Raster weak = Uniform(6, 6, 128);
  // The weaker stamp overlaps the first at (4,4), where the lower value 0 stays, and lowers only
  // the cells it alone reaches, such as (9,9).
  StampManualBrush(weak, 4, 4, Tip(0), 5, mask, 12, 12);
  EXPECT_EQ(mask.at(4, 4), 0);    // the stronger stamp stays
  EXPECT_EQ(mask.at(9, 9), 242);  // only the weak one reached here
}

TEST(ManualBrushStamp, RefusesPatchesTallerThanTheRowCache) {
  // One row more than kMaxPatchRows raises, even though the mask is tall enough.
  Raster patch(10, kMaxPatchRows + 1);
  BrushMask mask(10, 300);
  EXPECT_THROW(StampManualBrush(patch, 0, 0, Tip(0), 100, mask, 10, 300), PlatformError);
}

}  // namespace
}  // namespace ol
