/*
 * Runs nine toolkit operations on a 503 by 401 test picture, once with one OpenMP thread and once
 * with four, and requires identical bytes. Each run gets its own TestRun, so no context state
 * passes between the two runs. The original thread count is restored at the end.
 */
#include <gtest/gtest.h>
#include <omp.h>

#include <functional>
#include <vector>

#include "raster/equalize.h"
#include "raster/local_contrast.h"
#include "raster/quarter_turn.h"
#include "raster/resample.h"
#include "raster/rotate.h"
#include "raster/tone.h"
#include "raster/window_tone.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// Every parallel loop of the toolkit gives the same bytes for any thread count.
TEST(ToolkitThreads, OneAndFourThreadsGiveTheSameBytes) {
  const Raster src = test::MakeTestPicture(503, 401);
  // The smooth resize targets 251 by 777 and the bilinear one 251 by 199.
  std::vector<std::function<Raster(test::TestRun&)>> ops = {
      [&](test::TestRun&) { Raster d(251, 777); SmoothResize(src, d); return d; },
      [&](test::TestRun&) { Raster d(251, 199); ResampleBilinear(src, d); return d; },
      [&](test::TestRun& run) { Raster d; RotateImageWithProgress(src, d, 33, run.ctx); return d; },
      [&](test::TestRun&) { Raster d; Rotate90Into(1, src, d); return d; },
      [&](test::TestRun&) { Raster d = src; ChangeBrightness(d, 35); return d; },
      [&](test::TestRun& run) { Raster d = src; IncreaseContrast(d, 40, run.ctx); return d; },
      [&](test::TestRun& run) { Raster d = src; SmoothOrSharpen(d, 40, run.ctx); return d; },
      [&](test::TestRun&) { Raster d = src; EqualizeHistogram(d, 0.23f); return d; },
      [&](test::TestRun&) { Raster d = src; EnhanceLocalContrast(src, d, 25); return d; },
  };
  const int before = omp_get_max_threads();
  for (std::size_t i = 0; i < ops.size(); ++i) {
    test::TestRun one, four;
    omp_set_num_threads(1);
    Raster a = ops[i](one);
    omp_set_num_threads(4);
    Raster b = ops[i](four);
    EXPECT_EQ(a, b) << "operation " << i;
    // The result must also differ from the source, so an operation that changed nothing cannot
    // pass just by matching itself.
    EXPECT_FALSE(a == src) << "operation " << i;
  }
  omp_set_num_threads(before);
}

}  // namespace
}  // namespace ol
