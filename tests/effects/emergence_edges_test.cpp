#include "effects/paint/emergence_edges.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/effects/paint_fixtures.h"

namespace ol {
namespace {

// Each interior pixel's eight neighbours summed one by one.
int PlainEdge(const Raster& src, int x, int y) {
  if (x < 1 || y < 1 || x >= src.width() - 1 || y >= src.height() - 1) return 0;
  int sb = 0, sg = 0, sr = 0;
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (dy != 0 || dx != 0) {
        const Bgr n = src.at(x + dx, y + dy);
        sb += n.b, sg += n.g, sr += n.r;
      }
  const Bgr c = src.at(x, y);
  return (std::abs(c.b - (sb >> 3)) + std::abs(c.g - (sg >> 3)) + std::abs(c.r - (sr >> 3))) / 3;
}

// Photo detail, noise and a flat colour, down to one and two pixels a side,
// and a picture large enough to be split among threads.
TEST(EmergenceEdges, SameAsTheNeighbourSumsPixelByPixel) {
  struct Case {
    int w, h;
    char kind;  // photo, noise, flat
  };
  for (const Case c :
       {Case{200, 200, 'p'}, Case{173, 61, 'n'}, Case{30, 20, 'f'}, Case{1, 9, 'n'}, Case{9, 1, 'n'},
        Case{2, 2, 'n'}, Case{3, 3, 'n'}, Case{3, 2, 'p'}, Case{640, 480, 'n'}})
    for (int threads : {1, 8}) {
      Raster src = c.kind == 'n' ? test::MakeNoise(c.w, c.h, 5) : test::MakePhotoLike(c.w, c.h, 3);
      if (c.kind == 'f') src.fill(Bgr{200, 100, 7});
      const EdgeMap edges = [&] {
        const int before = omp_get_max_threads();
        omp_set_num_threads(threads);
        EdgeMap map(src);
        omp_set_num_threads(before);
        return map;
      }();
      for (int y = 0; y < c.h; ++y)
        for (int x = 0; x < c.w; ++x)
          ASSERT_EQ(edges.at(x, y), PlainEdge(src, x, y)) << c.w << "x" << c.h << " at " << x << "," << y;
    }
}

}  // namespace
}  // namespace ol
