/*
 * Tests that ComputeAverageColour stores truncated per-channel means into an AverageColour, and
 * leaves the stored values untouched for a raster with no pixels.
 */
#include "raster/average_colour.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

TEST(ComputeAverageColour, TruncatedMeansAndAnEmptyPictureKeepsThePreviousValues) {
  Raster two(2, 1);
  two.at(0, 0) = Bgr{0, 255, 10};
  two.at(1, 0) = Bgr{1, 254, 21};
  AverageColour average;
  ComputeAverageColour(two, average);
  EXPECT_EQ(average.AverageRed, 15);  // 31 div 2, whatever was stored before
  // Green (255+254)/2 = 254 and blue (0+1)/2 = 0, both truncated.
  EXPECT_EQ(average.AverageGreen, 254);
  EXPECT_EQ(average.AverageBlue, 0);

  // A zero width or a zero height alone counts as empty.
  for (Raster empty : {Raster(), Raster(0, 5), Raster(5, 0)}) {
    ComputeAverageColour(empty, average);
    EXPECT_EQ(average.AverageRed, 15);
    EXPECT_EQ(average.AverageGreen, 254);
    EXPECT_EQ(average.AverageBlue, 0);
  }
}

}  // namespace
}  // namespace ol
