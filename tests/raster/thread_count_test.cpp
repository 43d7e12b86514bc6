/*
 * Runs each filter twice, on one and on four OpenMP threads, and requires the same bytes from both
 * runs. RunWithThreads sets the thread count around a body and restores it afterwards. Every body
 * builds its result from the same 403 by 301 noise picture, so only the thread count differs
 * between the two runs.
 */
#include <gtest/gtest.h>
#include <omp.h>

#include <functional>

#include "raster/blur.h"
#include "raster/finishing.h"
#include "raster/median_filter.h"
#include "raster/median_smooth.h"
#include "raster/soften_sharpen.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// The body runs under the requested count, and the earlier maximum is put back afterwards.
Raster RunWithThreads(int threads, const std::function<Raster()>& body) {
  const int before = omp_get_max_threads();
  omp_set_num_threads(threads);
  Raster out = body();
  omp_set_num_threads(before);
  return out;
}

TEST(ThreadCount, FiltersGiveTheSameBytesOnOneAndFourThreads) {
  const Raster src = test::NoisePicture(403, 301, 12);
  // Each body copies src first, so an in-place filter never sees a previous run's output.
  auto inPlace = [&](void (*filter)(Raster&)) {
    return [&src, filter] {
      Raster r = src;
      filter(r);
      return r;
    };
  };
  auto median = [&](int size) {
    return [&src, size] {
      // A fresh TestRun per call keeps the two runs from sharing context state.
      test::TestRun run;
      Raster dst(src.width(), src.height());
      MedianFilter(src, dst, size, 1, 1, run.ctx);
      return dst;
    };
  };
  auto textured = [&src] {
    test::TestRun run;
    // Finishing with soft edges and texture turned on, over a noise paper tile.
    run.settings.SoftenEdges = run.settings.Texture = true;
    run.store.paperTile = test::NoisePicture(256, 256, 3);
    Raster dst;
    ApplyFinishing(src, dst, run.ctx);
    return dst;
  };
  const std::pair<const char*, std::function<Raster()>> bodies[] = {
      {"Sharpen", inPlace(Sharpen)},        {"Soften", inPlace(Soften)},  {"Blur3x3", inPlace(Blur3x3)},
      {"MedianFilter 3", median(3)},        {"MedianFilter 7", median(7)},
      {"MedianSmooth 5", [&src] { return MedianSmooth(src, 5); }},      {"ApplyFinishing", textured}};
  for (const auto& [name, body] : bodies) EXPECT_EQ(RunWithThreads(1, body), RunWithThreads(4, body)) << name;
}

}  // namespace
}  // namespace ol
