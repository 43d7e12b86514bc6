#pragma once
// Shared set-up of the filter effect tests.
#include <omp.h>

#include <algorithm>
#include <cstdint>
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

// Every channel of every pixel drawn at random.
inline Raster MakeNoise(int w, int h, unsigned seed) {
  Raster r(w, h);
  RandomGenerator g;
  g.seed = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      r.at(x, y) = Bgr{std::uint8_t(g.next(256)), std::uint8_t(g.next(256)), std::uint8_t(g.next(256))};
  return r;
}

// The test picture with a fine grain all over and bands of coarse grain,
// closer to a photograph's detail than smooth gradients.
inline Raster MakePhotoLike(int w, int h, unsigned seed) {
  Raster r = MakeTestPicture(w, h);
  RandomGenerator g;
  g.seed = seed;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int spread = y / 23 % 3 == 1 ? 61 : 9;
      Bgr& p = r.at(x, y);
      for (std::uint8_t* c : {&p.b, &p.g, &p.r}) *c = std::uint8_t(std::clamp(*c + g.next(spread) - spread / 2, 0, 255));
    }
  return r;
}

inline std::uint64_t Fingerprint(const Raster& r) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < r.height(); ++y) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(r.scanLine(y));
    for (int k = 0; k < 3 * r.width(); ++k) h = (h ^ p[k]) * 1099511628211ull;
  }
  return h;
}

}  // namespace ol::test
