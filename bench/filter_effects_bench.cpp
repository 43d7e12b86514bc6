/*
 * Registers Google Benchmark runs of whole effect renders on a 4000x3000 picture from Picture.
 * Three are paired with a yardstick: OpenCV's bilateral filter, or a plain memcpy of the raster as
 * one pass over its bytes. The rest are timed alone. Registration runs through a Registrar at
 * static initialisation.
 */
#include <cstring>
#include <opencv2/imgproc.hpp>

#include "app/program.h"
#include "bench/bench_support.h"

namespace ol::bench {
namespace {

constexpr int kW = 4000, kH = 3000;
const std::string kSize = "4000x3000";

// The whole render of one effect code through its driver, with the
// effect's own default sliders.
Body Render(int code) {
  return [code](benchmark::State& state) {
    Program program;
    program.doc.source = Picture(kW, kH);
    // Selecting the row and switching the effect happen once, before the timed loop, so this setup
    // is not part of any iteration's time.
    program.settings.selectRow(EffectSettings::RowOfCode(code));
    program.settings.switchEffect();
    for (auto _ : state) {
      // Restoring the drawing, clearing the flags and reseeding the random source each iteration
      // makes every iteration identical; without it a later iteration would work on the previous
      // output with a different random sequence.
      program.doc.drawing = program.doc.source;
      program.flags = RunFlags{};
      globalRandom().seed = 1;
      program.pipeline.Dispatch(code);
    }
  };
}

void OnePass(benchmark::State& state) {
  const Raster& src = Picture(kW, kH);
  Raster dst(kW, kH);
  for (auto _ : state) {
    // Copies one raster's worth of pixels, 4000 x 3000 = 12,000,000 Bgr values, from the shared
    // picture.
    std::memcpy(dst.data(), src.data(), std::size_t(kW) * kH * sizeof(Bgr));
    // Keeps the copy from being optimised away, since dst is never read.
    benchmark::DoNotOptimize(dst.data());
  }
}

void Register() {
  RegisterPair("Painting 2 (bilateral filter) / bilateralFilter d=9", kSize, Render(5),
               [](benchmark::State& state) {
                 cv::Mat src = AsMat(Picture(kW, kH)), dst;
                 for (auto _ : state) cv::bilateralFilter(src, dst, 9, 75, 75);
               });
  RegisterPair("Pixelation / memcpy of the raster", kSize, Render(10), OnePass);
  RegisterPair("Vivify photo / memcpy of the raster", kSize, Render(12), OnePass);
  RegisterOurs("Painting 3 (median + bilateral filter)", kSize, Render(6));
  RegisterOurs("Painting 4 (recursive median filter)", kSize, Render(7));
  RegisterOurs("Colored dots", kSize, Render(11));
  RegisterOurs("Merge source and result images", kSize, Render(13));
  RegisterOurs("Frame, texture and text only", kSize, Render(14));
  RegisterOurs("Vintage photo", kSize, Render(19));
}

Registrar registrar(Register);

}  // namespace
}  // namespace ol::bench
