#pragma once
// Shared set-up of the filter effect tests.
#include <omp.h>

#include <functional>

#include "tests/test_support.h"

namespace ol::test {

// Makes `code` current with its five sliders, bypassing the effect list.
inline void UseEffect(EffectSettings& s, int code, std::initializer_list<int> params) {
  s.EffectIndex = code;
  int slot = 0;
  for (int v : params) s.setParam(slot++, v);
}

// The seed after `draws` draws from `seed`.
inline std::uint32_t SeedAfter(std::uint32_t seed, std::int64_t draws) {
  RandomGenerator g;
  g.seed = seed;
  for (std::int64_t i = 0; i < draws; ++i) g.next(1);
  return g.seed;
}

inline Raster WithThreads(int threads, const std::function<Raster()>& body) {
  const int before = omp_get_max_threads();
  omp_set_num_threads(threads);
  Raster out = body();
  omp_set_num_threads(before);
  return out;
}

}  // namespace ol::test
