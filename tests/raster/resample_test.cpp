#include "raster/resample.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

using Resampler = void (*)(const Raster&, Raster&);

Raster Uniform(int w, int h, Bgr c) {
  Raster r(w, h);
  r.fill(c);
  return r;
}

Raster TwoByTwo() {
  Raster r(2, 2);
  r.at(0, 0) = Bgr{0, 0, 0};
  r.at(1, 0) = Bgr{100, 100, 100};
  r.at(0, 1) = Bgr{200, 200, 200};
  r.at(1, 1) = Bgr{40, 40, 40};
  return r;
}

TEST(Resample, WorkedExampleTwoByTwoToFourByFour) {
  for (Resampler resample : {SmoothResize, ResampleBilinear}) {
    Raster dst(4, 4);
    resample(TwoByTwo(), dst);
    EXPECT_EQ(dst.at(0, 0).g, 0);
    EXPECT_EQ(dst.at(1, 1).g, 58);  // 0.5625 x 0 + 0.1875 x (100 + 200) + 0.0625 x 40
    EXPECT_EQ(dst.at(2, 2).g, 85);  // the mean of the four
    EXPECT_EQ(dst.at(2, 0).g, 50);
  }
}

TEST(Resample, SmoothResizeOfEqualSizesCopies) {
  Raster src = test::MakeTestPicture(37, 21), dst(37, 21);
  SmoothResize(src, dst);
  EXPECT_EQ(dst, src);
}

// Thin sources and destinations must stay inside the rasters; a uniform
// picture stays uniform at every shape.
TEST(Resample, EveryShapeStaysInsideAndKeepsUniformColour) {
  struct Case {
    int sw, sh, dw, dh;
  };
  const Bgr colour{10, 128, 250};
  for (Resampler resample : {SmoothResize, ResampleBilinear})
    for (Case c : {Case{1, 1, 1, 1}, Case{1, 1, 5, 3}, Case{1, 9, 4, 1}, Case{9, 1, 1, 4}, Case{1, 7, 1, 30},
                   Case{7, 1, 30, 1}, Case{300, 200, 37, 1}, Case{300, 200, 1, 37}, Case{7, 5, 3, 9},
                   Case{2, 1, 1000, 1}, Case{640, 480, 1001, 333}}) {
      Raster dst(c.dw, c.dh);
      resample(Uniform(c.sw, c.sh, colour), dst);
      ASSERT_EQ(dst.width(), c.dw);
      ASSERT_EQ(dst.height(), c.dh);
      EXPECT_EQ(dst, Uniform(c.dw, c.dh, colour)) << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh;
    }
}

// The rounded step of a large enlargement reaches the last source column,
// whose right neighbour is taken as itself.
TEST(Resample, LargeEnlargementEndsOnTheLastColumn) {
  Raster src(2, 1);
  src.at(0, 0) = kBlack;
  src.at(1, 0) = Bgr{200, 200, 200};
  Raster dst(1000, 1);
  SmoothResize(src, dst);
  EXPECT_EQ(dst.at(999, 0), (Bgr{200, 200, 200}));
  for (int x = 1; x < 1000; ++x) EXPECT_GE(dst.at(x, 0).g, dst.at(x - 1, 0).g);
}

TEST(Resample, LimitsAndEmptyRasters) {
  Raster wide(kResampleBilinearMaxWidth + 1, 1), ok(kResampleBilinearMaxWidth, 1), small(10, 1);
  EXPECT_THROW(ResampleBilinear(wide, small), PlatformError);
  EXPECT_NO_THROW(ResampleBilinear(ok, small));
  Raster tooWide(kRowPixels + 1, 1);
  EXPECT_THROW(SmoothResize(tooWide, small), PlatformError);
  Raster empty;
  for (Resampler resample : {SmoothResize, ResampleBilinear}) {
    EXPECT_NO_THROW(resample(small, empty));  // nothing to fill, no division by its size
    EXPECT_THROW(resample(empty, small), PlatformError);
  }
}

}  // namespace
}  // namespace ol
