/*
 * Tests SmoothResize and ResampleBilinear, fixed-point bilinear resamplers with 16 and 15 fraction
 * bits. PlainResample restates both pixel by pixel. ExpectPlainBytes compares each against it on
 * many shapes with each row kernel, chosen through the flags vectorResampleRows and
 * wideResampleRows, on 1 and 8 threads. Other tests check a worked 2x2 case, copying at equal
 * sizes, uniform colour at every shape, the last column of a large enlargement and the size
 * limits.
 */
#include "raster/resample.h"
#include "raster/resample_rows.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <vector>

#include "platform/arith.h"
#include "tests/raster/photo_fixture.h"
#include "tests/raster/pictures.h"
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
    // The step is (2 - 1) x 65536 / 4 = 16384 (8192 of 32768 for the 15-bit one), so x = 2 lands
    // halfway between 0 and 100.
    EXPECT_EQ(dst.at(2, 0).g, 50);
  }
}

TEST(Resample, SmoothResizeOfEqualSizesCopies) {
  Raster src = test::MakeTestPicture(37, 21), dst(37, 21);
  SmoothResize(src, dst);
  // At equal sizes SmoothResize reproduces the source exactly.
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
  // A step of 66 gives 66 x 999 = 65934, past 65536, so x0 is clamped to column 1 and the last
  // pixel is that column alone.
  EXPECT_EQ(dst.at(999, 0), (Bgr{200, 200, 200}));
  for (int x = 1; x < 1000; ++x) EXPECT_GE(dst.at(x, 0).g, dst.at(x - 1, 0).g);
}

// The resamplers pixel by pixel as the formulas read: `shift` fraction bits,
// steps and column weights as given.
struct PlainFormat {
  int shift;
  std::int64_t stepX, stepY;
  std::uint32_t wy0(std::uint32_t fy) const { return (1u << shift) - fy; }
  // With 16 bits the lower weight is fy + 1, so the two row weights sum to 65537; with 15 bits
  // they sum to 32768.
  std::uint32_t wy1(std::uint32_t fy) const { return shift == 16 ? fy + 1 : fy; }
  std::uint32_t column(std::uint32_t fx, std::uint32_t w) const {
    // The 16-bit form splits the row weight with MulDiv, while the 15-bit form truncates (w x fx)
    // >> 15.
    return shift == 16 ? std::uint32_t(MulDiv(int(fx), int(w), 65536)) : (w * fx) >> 15;
  }
};

Raster PlainResample(const Raster& src, int dw, int dh, const PlainFormat& f) {
  Raster dst(dw, dh);
  const int last = src.width() - 1, lastRow = src.height() - 1;
  for (int y = 0; y < dh; ++y) {
    const std::int64_t py = f.stepY * y;
    // Rows past the last are clamped, so the last row pairs with itself, as the last column does
    // below.
    const int y0 = std::min<int>(int(py >> f.shift), lastRow), y1 = std::min(y0 + 1, lastRow);
    const std::uint32_t fy = std::uint32_t(py & ((1 << f.shift) - 1)), wy0 = f.wy0(fy), wy1 = f.wy1(fy);
    for (int x = 0; x < dw; ++x) {
      const std::int64_t px = f.stepX * x;
      const int x0 = std::min<int>(int(px >> f.shift), last), x1 = std::min(x0 + 1, last);
      const std::uint32_t fx = std::uint32_t(px & ((1 << f.shift) - 1));
      // Each row weight is split between the right column (w01, w11) and the left one, which takes
      // the rest.
      const std::uint32_t w01 = f.column(fx, wy0), w00 = wy0 - w01, w11 = f.column(fx, wy1), w10 = wy1 - w11;
      const Bgr a = src.at(x0, y0), b = src.at(x1, y0), c = src.at(x0, y1), d = src.at(x1, y1);
      auto mix = [&](int pa, int pb, int pc, int pd) {
        // The weighted sum is shifted down by the fraction bits, which truncates instead of
        // rounding.
        return std::uint8_t((pa * w00 + pb * w01 + pc * w10 + pd * w11) >> f.shift);
      };
      dst.at(x, y) = Bgr{mix(a.b, b.b, c.b, d.b), mix(a.g, b.g, c.g, d.g), mix(a.r, b.r, c.r, d.r)};
    }
  }
  return dst;
}

Raster PlainSmoothResize(const Raster& src, int dw, int dh) {
  return PlainResample(src, dw, dh,
                       {16, MulDiv(src.width() - 1, 65536, dw), MulDiv(src.height() - 1, 65536, dh)});
}

Raster PlainResampleBilinear(const Raster& src, int dw, int dh) {
  return PlainResample(src, dw, dh,
                       {15, (std::int64_t{src.width() - 1} << 15) / dw, (std::int64_t{src.height() - 1} << 15) / dh});
}

Raster WithThreads(int threads, Resampler resample, const Raster& src, int dw, int dh) {
  const int before = omp_get_max_threads();
  omp_set_num_threads(threads);
  Raster dst(dw, dh);
  resample(src, dst);
  omp_set_num_threads(before);
  return dst;
}

struct Shape {
  int sw, sh, dw, dh;
};

// Halving, odd factors, enlargements, thin and single-pixel shapes, widths
// that do not fill a vector, a picture larger than the threading size, a
// shrink whose 128-byte windows fit only some groups, and one where none fit.
const Shape kShapes[] = {{640, 480, 320, 240}, {640, 480, 512, 384}, {333, 251, 1001, 757}, {2, 2, 4, 4},
                         {1, 1, 7, 5},         {9, 1, 4, 3},         {1, 9, 3, 4},          {5, 7, 1, 1},
                         {2, 1, 1000, 2},      {31, 17, 29, 15},     {1000, 700, 999, 701}, {17, 3, 5, 2},
                         {1000, 30, 366, 11},  {960, 20, 320, 7}};

// With each row kernel (512-bit windows, 256-bit loads, the plain loops),
// on 1 and 8 threads.
void ExpectPlainBytes(const Raster& src, const Shape& c) {
  const Raster smooth = PlainSmoothResize(src, c.dw, c.dh), bilinear = PlainResampleBilinear(src, c.dw, c.dh);
  struct Kernel {
    bool vector, wide;
  };
  for (Kernel k : {Kernel{true, true}, Kernel{true, false}, Kernel{false, false}})
    for (int threads : {1, 8}) {
      SCOPED_TRACE(testing::Message() << c.sw << "x" << c.sh << " to " << c.dw << "x" << c.dh << ", "
                                      << threads << " threads, vector " << k.vector << ", wide " << k.wide);
      // The flags are globals read by the row kernels; the line after the loops sets both back to
      // true.
      vectorResampleRows = k.vector;
      wideResampleRows = k.wide;
      // Equal sizes are skipped for SmoothResize, which copies instead of applying the formula.
      if (c.sw != c.dw || c.sh != c.dh) {
        EXPECT_EQ(WithThreads(threads, SmoothResize, src, c.dw, c.dh), smooth);
      }
      EXPECT_EQ(WithThreads(threads, ResampleBilinear, src, c.dw, c.dh), bilinear);
    }
  vectorResampleRows = wideResampleRows = true;
}

TEST(Resample, SameBytesAsThePlainFormulas) {
  for (const Shape& c : kShapes) {
    ExpectPlainBytes(test::NoisePicture(c.sw, c.sh, 5), c);
    ExpectPlainBytes(test::MakeTestPicture(c.sw, c.sh), c);
    ExpectPlainBytes(test::Uniform(c.sw, c.sh, 255), c);
  }
}

TEST(Resample, SameBytesAsThePlainFormulasOnAPhoto) {
  const Raster photo = test::GardenPhoto(1280, 800);
  for (const Shape& c : {Shape{1280, 800, 640, 400}, Shape{1280, 800, 1024, 640}, Shape{1280, 800, 1919, 1201}})
    ExpectPlainBytes(photo, c);
}

TEST(Resample, LimitsAndEmptyRasters) {
  // ResampleBilinear accepts sources up to kResampleBilinearMaxWidth wide; SmoothResize refuses
  // sources wider than kRowPixels.
  Raster wide(kResampleBilinearMaxWidth + 1, 1), ok(kResampleBilinearMaxWidth, 1), small(10, 1);
  EXPECT_THROW(ResampleBilinear(wide, small), PlatformError);
  EXPECT_NO_THROW(ResampleBilinear(ok, small));
  Raster tooWide(kRowPixels + 1, 1);
  EXPECT_THROW(SmoothResize(tooWide, small), PlatformError);
  Raster empty;
  for (Resampler resample : {SmoothResize, ResampleBilinear}) {
    EXPECT_NO_THROW(resample(small, empty));  // nothing to fill, no division by its size
    // An empty source raises, since there is no pixel to sample.
    EXPECT_THROW(resample(empty, small), PlatformError);
  }
}

}  // namespace
}  // namespace ol
