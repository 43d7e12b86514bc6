/*
 * Checks how the mouse wheel changes the retouch brush size and how the tip preview is drawn,
 * using plain grey tips 200 pixels square.
 */
#include "settings/retouch_brush.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

Raster Tip(std::uint8_t grey) {
  Raster tip(200, 200);
  tip.fill(Bgr{grey, grey, grey});
  return tip;
}

TEST(RetouchBrush, WheelStepsByFiveWithinTheRange) {
  int size = 12;
  // +120 shrinks the size by 5 down to a floor of 5; -120 grows it, capped at 199, so 197 becomes
  // 199 and 99 becomes 104.
  for (int expected : {7, 5, 5}) EXPECT_EQ(size = WheelBrushSize(size, 120), expected);
  EXPECT_EQ(WheelBrushSize(197, -120), 199);
  EXPECT_EQ(WheelBrushSize(99, -120), 104);
}

TEST(RetouchBrush, PreviewFadesTheTipTowardWhiteAndCentresIt) {
  struct Case {
    std::uint8_t tip;
    int strength, shown;
  } cases[] = {{0, 50, 127}, {255, 50, 254}, {0, 100, 0}, {0, 5, 242}};
  for (const Case& c : cases) {
    // Strength fades the tip toward white: black at 50 % shows 127, at 5 % shows 242, and at 100 %
    // stays 0.
    Raster preview = TipPreview(Tip(c.tip), 99, c.strength);
    EXPECT_EQ(preview.at(100, 100).g, c.shown) << int(c.tip) << " " << c.strength;
    EXPECT_EQ(preview.at(51, 51).r, c.shown);  // the tip spans 51..149
    EXPECT_EQ(preview.at(50, 100).r, 255);     // white beside it
    EXPECT_EQ(preview.at(150, 100).r, 255);
  }
}

}  // namespace
}  // namespace ol
