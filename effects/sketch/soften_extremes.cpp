#include "effects/sketch/soften_extremes.h"

#include <omp.h>

#include <algorithm>

#include "raster/row_front.h"
#include "raster/row_loops.h"

namespace ol {

namespace {

constexpr int kChunk = 256;  // columns a row takes between looks at the row above

// Columns x0..x1-1 of row y.
void SoftenSpan(Raster& dst, int y, int x0, int x1) {
  const Bgr *up = dst.scanLine(y - 1), *down = dst.scanLine(y + 1);
  Bgr* mid = dst.scanLine(y);
  for (int x = x0; x < x1; ++x) {
    const Bgr p = mid[x];
    const int sum = p.b + p.g + p.r;
    if (sum < 762 && (sum < 3 || sum > 5)) continue;  // grey neither 1 nor 254 and more
    auto soft = [&](auto ch) {
      const int s = 2 * ch(p) + ch(up[x - 1]) + ch(up[x]) + ch(up[x + 1]) + ch(mid[x - 1]) + ch(mid[x + 1]) +
                    ch(down[x - 1]) + ch(down[x]) + ch(down[x + 1]);
      return std::uint8_t(s / 10);
    };
    mid[x] = Bgr{soft([](Bgr q) { return q.b; }), soft([](Bgr q) { return q.g; }), soft([](Bgr q) { return q.r; })};
  }
}

// Row y may soften column x once the row above is done past x + 1; it reads
// the row below unsoftened, which that row's own wait keeps so.
void SoftenRowAfter(Raster& dst, int y, RowFront& front) {
  const int w = front.width();
  for (int x0 = 1; x0 <= w - 2; x0 += kChunk) {
    const int x1 = std::min(w - 1, x0 + kChunk);
    front.waitFor(y - 1, std::min(w, x1 + 1));
    SoftenSpan(dst, y, x0, x1);
    front.reach(y, x1);
  }
  front.reach(y, w);
}

}  // namespace

// Rows go round the threads, each row following the one above it a chunk
// behind, which gives the bytes of the plain order.
void SoftenExtremes(Raster& dst) {
  const int w = dst.width(), h = dst.height();
  if (w < 3 || h < 3) return;
  if (!WorthThreads(std::int64_t{w} * h)) {
    for (int y = 1; y <= h - 2; ++y) SoftenSpan(dst, y, 1, w - 1);
    return;
  }
  RowFront front(h, w);
#pragma omp parallel
  {
    const int t = omp_get_thread_num(), threads = omp_get_num_threads();
    for (int y = 1 + t; y <= h - 2; y += threads) SoftenRowAfter(dst, y, front);
  }
}

}  // namespace ol
