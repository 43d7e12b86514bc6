/*
 * Checks that ParameterRowsFor keeps the 476-pixel layout while the screen allows it, and on a
 * short screen packs the rows so the last slider clears the buttons and the buttons fit in the
 * client area.
 */
#include "settings/parameter_rows.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

TEST(ParameterRows, AShortScreenBringsTheRowsTogetherAndEverythingStaysInside) {
  EXPECT_EQ(ParameterRowsFor(1000 - 40).clientHeight, 476) << "scale 1";
  EXPECT_EQ(ParameterRowsFor(536).clientHeight, 476);
  const ParameterRows compact = ParameterRowsFor(500);  // 1000 pixels at scale 2
  EXPECT_LE(compact.clientHeight + 11 + 30, 500) << "the title bar and room beside it";
  const int lastSliderBottom = kSlidersTop + 4 * compact.sliderStep + 22;
  EXPECT_LT(lastSliderBottom, compact.buttonsTop);
  EXPECT_LT(compact.buttonsTop + compact.buttonHeight, compact.clientHeight);
}

}  // namespace
}  // namespace ol
