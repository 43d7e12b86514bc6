// The neighbourhood filters on a 12-megapixel photograph beside OpenCV's
// nearest kernels.
#include <opencv2/imgproc.hpp>

#include "bench/bench_support.h"
#include "raster/blur.h"
#include "raster/median_filter.h"
#include "raster/soften_sharpen.h"
#include "tests/test_support.h"

namespace ol::bench {
namespace {

constexpr int kWidth = 4000, kHeight = 3000;
const char* const kSize = "4000x3000";

// Each iteration filters a fresh copy of the picture in place.
Body InPlace(void (*filter)(Raster&)) {
  return [filter](benchmark::State& state) {
    Raster work = Picture(kWidth, kHeight);
    for (auto _ : state) {
      // Refilling while timing is paused means each iteration filters the unfiltered picture;
      // without it the filter would stack on the previous output, and the copy itself would be
      // counted.
      state.PauseTiming();
      work = Picture(kWidth, kHeight);
      state.ResumeTiming();
      filter(work);
      benchmark::DoNotOptimize(work.data());
    }
  };
}

// The destination is allocated once with the source's size and type, so the OpenCV side does no
// allocation inside the loop.
Body Yardstick(void (*op)(const cv::Mat&, cv::Mat&)) {
  return [op](benchmark::State& state) {
    const cv::Mat src = AsMat(Picture(kWidth, kHeight));
    cv::Mat dst(src.size(), src.type());
    for (auto _ : state) {
      op(src, dst);
      benchmark::DoNotOptimize(dst.data);
    }
  };
}

// MedianFilter writes into a separate raster, so unlike the in-place filters no restore is needed
// between iterations; size 3 and 7 are paired with medianBlur apertures of the same value.
Body Median(int size) {
  return [size](benchmark::State& state) {
    test::TestRun run;
    const Raster& src = Picture(kWidth, kHeight);
    Raster dst(kWidth, kHeight);
    for (auto _ : state) {
      MedianFilter(src, dst, size, 1, 1, run.ctx);
      benchmark::DoNotOptimize(dst.data());
    }
  };
}

// Soften's interior is (c + 2 x mean) / 3; Sharpen's is (5c - mean of the
// 8 neighbours) / 4.
const cv::Mat& Kernel(bool sharpen) {
  // Weights sum to 27, so the result is 11c/27 + 2n/27 with n the sum of the eight neighbours,
  // which equals (c + 2 x mean of all nine) / 3.
  static const cv::Mat soften = (cv::Mat_<float>(3, 3) << 2, 2, 2, 2, 11, 2, 2, 2, 2) / 27.0f;
  // Weights sum to 32, so a flat area keeps its value; 40c/32 - n/32 equals (5c - n/8) / 4 with n
  // the sum of the eight neighbours.
  static const cv::Mat sharp = (cv::Mat_<float>(3, 3) << -1, -1, -1, -1, 40, -1, -1, -1, -1) / 32.0f;
  return sharpen ? sharp : soften;
}

void Register() {
  RegisterPair("Soften (filter2D)", kSize, InPlace(Soften),
               Yardstick([](const cv::Mat& s, cv::Mat& d) { cv::filter2D(s, d, -1, Kernel(false)); }));
  RegisterPair("Sharpen (filter2D)", kSize, InPlace(Sharpen),
               Yardstick([](const cv::Mat& s, cv::Mat& d) { cv::filter2D(s, d, -1, Kernel(true)); }));
  RegisterPair("Blur3x3 (blur 3x3)", kSize, InPlace(Blur3x3),
               Yardstick([](const cv::Mat& s, cv::Mat& d) { cv::blur(s, d, cv::Size(3, 3)); }));
  RegisterPair("MedianFilter 3 (medianBlur 3)", kSize, Median(3),
               Yardstick([](const cv::Mat& s, cv::Mat& d) { cv::medianBlur(s, d, 3); }));
  RegisterPair("MedianFilter 7 (medianBlur 7)", kSize, Median(7),
               Yardstick([](const cv::Mat& s, cv::Mat& d) { cv::medianBlur(s, d, 7); }));
}

const Registrar registrar(Register);

}  // namespace
}  // namespace ol::bench
