#include "effects/paint/block_merge.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>

#include "raster/row_loops.h"

namespace ol {

namespace {

// Whether the largest of twice the red difference and the green and blue
// differences is below the limit.
inline bool Mergeable(Bgr a, Bgr q, int limit) {
  return 2 * std::abs(q.r - a.r) < limit && std::abs(q.g - a.g) < limit && std::abs(q.b - a.b) < limit;
}

// The mean of 2, 3 or 4 values by their sum, rounded up only when the
// remainder exceeds half the count.
constexpr std::array<std::array<std::uint8_t, 4 * 255 + 1>, 3> kBlockMeans = [] {
  std::array<std::array<std::uint8_t, 4 * 255 + 1>, 3> t{};
  for (int count = 2; count <= 4; ++count)
    for (int sum = 0; sum <= 4 * 255; ++sum) {
      const int q = sum / count + (2 * (sum % count) > count ? 1 : 0);
      t[count - 2][sum] = static_cast<std::uint8_t>(std::min(q, 255));
    }
  return t;
}();

// The pixels of a 2 x 2 block close to its top-left one take their mean.
void MergeBlock(Bgr* top, Bgr* bottom, int x) {
  const Bgr a = top[x], b = top[x + 1], c = bottom[x], d = bottom[x + 1];
  const int limit = (a.r + a.g + a.b) / 30 + 15;
  const bool mb = Mergeable(a, b, limit), mc = Mergeable(a, c, limit), md = Mergeable(a, d, limit);
  const int count = 1 + mb + mc + md;
  if (count == 1) return;
  auto sum = [&](std::uint8_t Bgr::*channel) {
    return a.*channel + (mb ? b.*channel : 0) + (mc ? c.*channel : 0) + (md ? d.*channel : 0);
  };
  const std::array<std::uint8_t, 4 * 255 + 1>& mean = kBlockMeans[count - 2];
  const Bgr m{mean[sum(&Bgr::b)], mean[sum(&Bgr::g)], mean[sum(&Bgr::r)]};
  top[x] = m;
  if (mb) top[x + 1] = m;
  if (mc) bottom[x] = m;
  if (md) bottom[x + 1] = m;
}

}  // namespace

void MergeBlockRows(Raster& dst, int offset, int first, int last) {
  const int blocksPerRow = dst.width() / 2 - 1;
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{dst.width()} * (last - first) * 2))
  for (int py = first; py < last; ++py) {
    Bgr* top = dst.scanLine(2 * py + offset);
    Bgr* bottom = dst.scanLine(2 * py + offset + 1);
    for (int px = 0; px < blocksPerRow; ++px) MergeBlock(top, bottom, 2 * px + offset);
  }
}

}  // namespace ol
