#pragma once
// Small pictures for the filter tests.
#include <initializer_list>

#include "platform/random.h"
#include "platform/raster.h"

namespace ol::test {

// Every channel an independent draw, the same for the same seed.
inline Raster NoisePicture(int width, int height, std::uint32_t seed = 1) {
  RandomGenerator g;
  g.seed = seed;
  Raster r(width, height);
  for (int y = 0; y < height; ++y) {
    Bgr* row = r.scanLine(y);  // not at(): the picture may be wider than the row view
    for (int x = 0; x < width; ++x)
      row[x] = Bgr{std::uint8_t(g.next(256)), std::uint8_t(g.next(256)), std::uint8_t(g.next(256))};
  }
  return r;
}

// A grey picture: every channel of every pixel is `v`.
inline Raster Uniform(int width, int height, std::uint8_t v) {
  Raster r(width, height);
  r.fill(Bgr{v, v, v});
  return r;
}

// A one-channel-looking picture from rows of values (all three channels equal).
inline Raster FromRows(std::initializer_list<std::initializer_list<int>> rows) {
  Raster r(int(rows.begin()->size()), int(rows.size()));
  int y = 0;
  for (auto row : rows) {
    int x = 0;
    for (int v : row) r.at(x++, y) = Bgr{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)};
    ++y;
  }
  return r;
}

inline int Grey(const Raster& r, int x, int y) { return r.at(x, y).g; }

}  // namespace ol::test
