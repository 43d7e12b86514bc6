/*
 * Benchmarks the two region-growing paintings, the cartoon and the two emergence effects as whole
 * renders on a 4000 x 3000 picture; the cartoon is paired with OpenCV's stylization. Each body
 * builds a Run for its effect code once, untimed. It then calls start before every timed render,
 * so that each render begins from the same seed and flags.
 */
#include <opencv2/photo.hpp>

#include "bench/bench_support.h"
#include "effects/paint/cartoon.h"
#include "effects/paint/emergence.h"
#include "effects/paint/region_growing.h"
#include "effects/paint/shaded_triangles.h"

namespace ol::bench {
namespace {

// A full render's context with the effect's own slider values, the paint
// textures loaded and the busy flag set, as the driver leaves them.
struct Run {
  EffectSettings settings;
  RunFlags flags;
  ResourceStore store;
  AverageColour average;
  ProgressChannel channel;
  RandomGenerator random;
  RunContext ctx{false, settings, flags, store, average, channel, random, {}, {}, {}};
  explicit Run(int code) {
    settings.selectRow(EffectSettings::RowOfCode(code));
    settings.switchEffect();
    store.LoadPaintTextures();
  }
  // Runs before each render: resets the seed so every iteration uses the same random stream, sets
  // Processing on and puts RunningEffect back to 0.
  void start() {
    random.seed = 1;
    flags.Processing = true;
    flags.RunningEffect = 0;
  }
};

Body RegionGrowing(int code, int w, int h) {
  return [=](benchmark::State& state) {
    Run run(code);
    Raster dst;
    // Code 8 paints as watercolour; any other code given here, 9 in Register, paints as impasto.
    const PaintKind kind = code == 8 ? PaintKind::Watercolour : PaintKind::Impasto;
    for (auto _ : state) {
      run.start();
      RegionGrowingPaint(Picture(w, h), dst, kind, run.ctx);
    }
  };
}

// The effect arrives as a plain function pointer, so both emergence routines share this one body.
Body Emergence(int code, void (*effect)(Raster&, Raster&, RunContext&), int w, int h) {
  return [=](benchmark::State& state) {
    Run run(code);
    for (auto _ : state) {
      run.start();
      // Both rasters are made inside the timed loop, and the destination starts as a copy of the
      // source.
      Raster src = Picture(w, h), dst = src;
      effect(src, dst, run.ctx);
    }
  };
}

void Register() {
  const int w = 4000, h = 3000;
  RegisterOurs("Painting 5 (whole render)", "4000x3000", RegionGrowing(8, w, h));
  RegisterOurs("Painting 6 (whole render)", "4000x3000", RegionGrowing(9, w, h));
  RegisterPair(
      "Cartoon 1 (whole render) / stylization", "4000x3000",
      [=](benchmark::State& state) {
        Run run(17);
        Raster dst;
        for (auto _ : state) {
          run.start();
          Cartoonify(Picture(w, h), dst, run.ctx);
        }
      },
      [=](benchmark::State& state) {
        cv::Mat src = AsMat(Picture(w, h)), dst;
        for (auto _ : state) cv::stylization(src, dst);
      });
  RegisterOurs("Emergence (whole render)", "4000x3000", Emergence(22, RandomPolygons, w, h));
  RegisterOurs("Emergence 2 (whole render)", "4000x3000", Emergence(25, ShadedTriangles, w, h));
}

Registrar registrar(Register);

}  // namespace
}  // namespace ol::bench
