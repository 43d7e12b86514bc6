/*
 * Sums each column's channel totals over rows y-2..y+2 and slides a 5-column box across them. The
 * response is 31 times the centre, minus 4 times the pixel two rows below, minus the box.
 */
#include "effects/sketch/detail_kernel.h"

namespace ol {

namespace {

inline int ChannelTotal(Bgr p) { return p.b + p.g + p.r; }

}  // namespace

void DetailKernelRow(const Raster& a, int y, std::vector<int>& sums, int* out) {
  const int w = a.width();
  if (w < 5) return;
  const Bgr* rows[5];
  for (int j = 0; j < 5; ++j) rows[j] = a.scanLine(y - 2 + j);
  sums.resize(w);
  for (int x = 0; x < w; ++x) {
    int s = 0;
    for (int j = 0; j < 5; ++j) s += ChannelTotal(rows[j][x]);
    sums[x] = s;
  }
  int box = sums[0] + sums[1] + sums[2] + sums[3] + sums[4];
  for (int x = 2; x <= w - 3; ++x) {
    out[x] = 31 * ChannelTotal(rows[2][x]) - 4 * ChannelTotal(rows[4][x]) - box;
    if (x + 3 < w) box += sums[x + 3] - sums[x - 2];
  }
}

}  // namespace ol
