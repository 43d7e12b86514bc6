/*
 * Benchmarks the Sobel pencil sketch on a 4000 x 3000 picture beside OpenCV's pencilSketch, as one
 * registered pair handed to the registrar.
 */
#include <opencv2/photo.hpp>

#include "bench/bench_support.h"
#include "effects/sketch/sobel_sketch.h"

namespace ol::bench {
namespace {

void Register() {
  const int w = 4000, h = 3000;
  RegisterPair(
      "Pencil sketch 2 (whole render) / pencilSketch", "4000x3000",
      [=](benchmark::State& state) {
        BenchRun run(1);
        Raster dst;
        for (auto _ : state) {
          // Reseeding before each render gives every timed iteration the same random stream, so
          // each does the same work.
          run.random.seed = 1;
          SobelSketch(Picture(w, h), dst, run.ctx);
        }
      },
      [=](benchmark::State& state) {
        cv::Mat src = AsMat(Picture(w, h)), grey, colour;
        for (auto _ : state) cv::pencilSketch(src, grey, colour);
      });
}

Registrar registrar(Register);

}  // namespace
}  // namespace ol::bench
