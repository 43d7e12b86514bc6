#include "effects/paint/emergence_edges.h"

#include <cstdlib>

#include "raster/row_loops.h"

namespace ol {

// A row's neighbour sums come from the sums of its three rows a column:
// the three columns about a pixel less the pixel itself.
EdgeMap::EdgeMap(const Raster& src) : w_(src.width()), v_(std::size_t(src.width()) * src.height(), 0) {
  const int h = src.height();
#pragma omp parallel if (WorthThreads(std::int64_t{w_} * h))
  {
    std::vector<int> columns(3 * std::size_t(w_));
#pragma omp for schedule(static)
    for (int y = 1; y < h - 1; ++y) {
      const Bgr *above = src.scanLine(y - 1), *row = src.scanLine(y), *below = src.scanLine(y + 1);
      for (int x = 0; x < w_; ++x) {
        int* c = &columns[3 * std::size_t(x)];
        c[0] = above[x].b + row[x].b + below[x].b;
        c[1] = above[x].g + row[x].g + below[x].g;
        c[2] = above[x].r + row[x].r + below[x].r;
      }
      std::uint8_t* out = v_.data() + std::size_t(y) * w_;
      for (int x = 1; x < w_ - 1; ++x) {
        const int* c = &columns[3 * std::size_t(x)];
        const Bgr p = row[x];
        const int sb = c[-3] + c[0] + c[3] - p.b, sg = c[-2] + c[1] + c[4] - p.g,
                  sr = c[-1] + c[2] + c[5] - p.r;
        const int e = std::abs(p.b - (sb >> 3)) + std::abs(p.g - (sg >> 3)) + std::abs(p.r - (sr >> 3));
        out[x] = static_cast<std::uint8_t>(e / 3);
      }
    }
  }
}

}  // namespace ol
