/*
 * Benchmarks four stroke-based paintings on a 4000 x 3000 picture and reports seconds per
 * megapixel. Each is timed as its routine followed by the finishing pass, and the watercolour is
 * paired with OpenCV's stylization. Run builds, before timing starts, the context each routine
 * takes: the effect's settings row, the paint textures and the picture's average colour.
 */
#include <opencv2/photo.hpp>

#include "bench/bench_support.h"
#include "effects/paint/oil_pastel.h"
#include "effects/paint/random_strokes.h"
#include "effects/paint/watercolour_expressive.h"
#include "raster/finishing.h"

namespace ol::bench {
namespace {

constexpr int kWidth = 4000, kHeight = 3000;

// A run with the effect's own slider values.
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
    // The average colour is computed once, outside the timed loop, from a picture of the benchmark
    // size.
    ComputeAverageColour(Picture(kWidth, kHeight), average);
  }
};

void PerMegapixel(benchmark::State& state) {
  // kIsIterationInvariantRate with kInvert turns the 12 megapixels of each iteration into seconds
  // per megapixel. At 0.6 s an iteration the counter shows 0.6 / 12 = 0.05.
  state.counters["s_per_MP"] = benchmark::Counter(
      kWidth * kHeight / 1e6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The drivers' work: the routine on a copy of the source, then the finishing.
void Watercolour(benchmark::State& state) {
  Run run(4);
  Raster drawing;
  for (auto _ : state) {
    // Both rasters are made inside the loop, so their construction is timed. The routine writes
    // into b, and the finishing reads b.
    Raster a = Picture(kWidth, kHeight), b(kWidth, kHeight);
    WatercolourPainting(a, b, run.ctx);
    ApplyFinishing(b, drawing, run.ctx);
  }
  PerMegapixel(state);
}

void Brushstrokes(benchmark::State& state) {
  Run run(15);
  const EffectSettings& s = run.settings;
  for (auto _ : state) {
    Raster source = Picture(kWidth, kHeight), drawing;
    // This routine takes its first five slider values as arguments rather than reading them from
    // the context.
    RandomBrushStrokes(source, drawing, s.param(0), s.param(1), s.param(2), s.param(3), s.param(4), run.ctx);
    ApplyFinishing(drawing, drawing, run.ctx);
  }
  PerMegapixel(state);
}

void OilPastel(benchmark::State& state) {
  Run run(16);
  for (auto _ : state) {
    Raster source = Picture(kWidth, kHeight), drawing;
    // Reseeding each iteration keeps the strokes, and so the work, the same from run to run.
    run.random.seed = 1;
    OilPastelStrokes(source, drawing, run.ctx);
    ApplyFinishing(drawing, drawing, run.ctx);
  }
  PerMegapixel(state);
}

void Expressive(benchmark::State& state) {
  Run run(20);
  for (auto _ : state) {
    Raster source = Picture(kWidth, kHeight), drawing = source;
    ExpressivePainting(source, drawing, run.ctx);
    ApplyFinishing(drawing, drawing, run.ctx);
    // Each following iteration's render starts with RunningEffect back at 0.
    run.flags.RunningEffect = 0;
  }
  PerMegapixel(state);
}

void Register() {
  const std::string size = std::to_string(kWidth) + "x" + std::to_string(kHeight);
  RegisterPair("Painting 1 (watercolor) / stylization", size, Watercolour, [](benchmark::State& state) {
    cv::Mat src = AsMat(Picture(kWidth, kHeight)), out;
    for (auto _ : state) cv::stylization(src, out);
  });
  RegisterOurs("Painting 7 (brushstrokes)", size, Brushstrokes);
  RegisterOurs("Oil pastel sketch (color)", size, OilPastel);
  RegisterOurs("Painting 8 (expressive brushstrokes)", size, Expressive);
}

Registrar registrar(Register);

}  // namespace
}  // namespace ol::bench
