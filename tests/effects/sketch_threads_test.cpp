/*
 * Renders each listed sketch effect on a 1100 by 70 test picture with one OpenMP thread and with
 * four, and requires identical bytes. Render sets the thread count, prepares a TestRun with the
 * code's default sliders, soft edges and texture on, and seed 7. It runs the effect and restores
 * the earlier thread count. Each entry pairs an effect code with a callable of the common
 * signature, wrapping effects whose signature differs.
 */
#include <gtest/gtest.h>
#include <omp.h>

#include <functional>

#include "effects/paint/cartoon_colour_ink.h"
#include "effects/sketch/colour_sobel_sketch.h"
#include "effects/sketch/pen_and_ink_sketch.h"
#include "effects/sketch/pen_ink_sketch2.h"
#include "effects/sketch/pencil_sketch.h"
#include "effects/sketch/pencil_sketch5.h"
#include "effects/sketch/texture_pencil_sketch.h"
#include "tests/effects/sketch_fixtures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using Effect = std::function<void(Raster&, Raster&, RunContext&)>;

Raster Render(int threads, int code, const Effect& effect) {
  const int before = omp_get_max_threads();
  // The earlier count is restored after rendering so later tests keep it.
  omp_set_num_threads(threads);
  test::TestRun run;
  test::UseEffect(run.settings, code, {run.settings.DefaultEffectParams[code][0],
                                       run.settings.DefaultEffectParams[code][1],
                                       run.settings.DefaultEffectParams[code][2],
                                       run.settings.DefaultEffectParams[code][3],
                                       run.settings.DefaultEffectParams[code][4]});
  run.settings.SoftenEdges = run.settings.Texture = true;
  run.random.seed = 7;
  Raster src = test::MakeTestPicture(1100, 70), dst(1100, 70);
  effect(src, dst, run.ctx);
  omp_set_num_threads(before);
  return dst;
}

TEST(SketchThreads, EffectsGiveTheSameBytesOnOneAndFourThreads) {
  const std::pair<int, Effect> effects[] = {
      {0, [](Raster& s, Raster& d, RunContext& c) { PencilSketch(s, d, c); }},
      {2, [](Raster& s, Raster& d, RunContext& c) { ColourSobelSketch(s, d, c); }},
      {3, PenAndInkSketch},
      {18, ColourInk},
      {21, [](Raster& s, Raster& d, RunContext& c) { PenInkThreshold(s, c), SmoothInkLines(s, c), d = s; }},
      {23, TexturePencilSketch},
      {24, [](Raster& s, Raster& d, RunContext& c) { PencilSketch5(s, d, c); }},
  };
  for (const auto& [code, effect] : effects) EXPECT_EQ(Render(1, code, effect), Render(4, code, effect)) << code;
}

}  // namespace
}  // namespace ol
