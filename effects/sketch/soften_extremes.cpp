/*
 * Softens only the pixels whose channel sum is 3..5 or 762 and up, replacing each with a weighted
 * 3 x 3 mean; the row driver hands SoftenSpan one column span of one row at a time.
 */
#include "effects/sketch/soften_extremes.h"

#include "raster/row_front.h"

namespace ol {

namespace {

// Columns x0..x1-1 of row y.
void SoftenSpan(Raster& dst, int y, int x0, int x1) {
  const Bgr *up = dst.scanLine(y - 1), *down = dst.scanLine(y + 1);
  Bgr* mid = dst.scanLine(y);
  for (int x = x0; x < x1; ++x) {
    const Bgr p = mid[x];
    const int sum = p.b + p.g + p.r;
    // Sums 3..5 and 762..765 go on; e.g. a sum of 200 is skipped, and a sum of 4 is softened.
    if (sum < 762 && (sum < 3 || sum > 5)) continue;  // grey neither 1 nor 254 and more
    auto soft = [&](auto ch) {
      const int s = 2 * ch(p) + ch(up[x - 1]) + ch(up[x]) + ch(up[x + 1]) + ch(mid[x - 1]) + ch(mid[x + 1]) +
                    ch(down[x - 1]) + ch(down[x]) + ch(down[x + 1]);
      // The weights total 10, so s / 10 stays within 0..255: ten channels of 255 give 255.
      return std::uint8_t(s / 10);
    };
    mid[x] = Bgr{soft([](Bgr q) { return q.b; }), soft([](Bgr q) { return q.g; }),
                 soft([](Bgr q) { return q.r; })};
  }
}

}  // namespace

void SoftenExtremes(Raster& dst) {
  InPlaceRowsInOrder(dst.width(), dst.height(), [&](int y, int x0, int x1) { SoftenSpan(dst, y, x0, x1); });
}

}  // namespace ol
