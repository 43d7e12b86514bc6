/*
 * Equalises each colour channel through its own 256-entry lookup table. ChannelHistograms counts
 * byte values per channel. EqualizingTable raises each count to the exponent, accumulates the
 * weights with CumulativeHistogram and scales the running sum to 0..255. EqualizeHistogram then
 * maps every pixel through the three tables.
 */
#include "raster/equalize.h"

#include <cmath>

#include "platform/arith.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

using ByteTable = std::array<std::uint8_t, 256>;

ByteTable EqualizingTable(const ChannelCounts& counts, float exponent) {
  WeightedHistogram w;
  float total = 0.0f;
  for (int v = 0; v < 256; ++v) {
    // With exponent 1 this is plain equalisation. With exponent 0 every present value weighs 1,
    // while absent values stay at 0.
    w[v] = counts[v] == 0 ? 0.0f : static_cast<float>(powl(counts[v], exponent));
    // The sum is taken in long double and rounded back to float at each step, matching
    // CumulativeHistogram.
    total = static_cast<float>(static_cast<long double>(total) + w[v]);
  }
  WeightedHistogram cdf;
  CumulativeHistogram(w, cdf);
  const long double scale = FDiv(255.0L, total);
  ByteTable table;
  for (int v = 0; v < 256; ++v) table[v] = CheckedByte(Trunc(scale * cdf[v]));
  return table;
}

}  // namespace

void ChannelHistograms(const Raster& bmp, ChannelCounts& red, ChannelCounts& green, ChannelCounts& blue) {
  // The outputs are zeroed first because the threads only add into them.
  red.fill(0), green.fill(0), blue.fill(0);
#pragma omp parallel if (WorthThreads(std::int64_t{bmp.width()} * bmp.height()))
  {
    // Each thread counts into its own arrays and merges them once under the critical section, so
    // threads do not contend on the shared counts.
    ChannelCounts r{}, g{}, b{};
#pragma omp for schedule(static) nowait
    for (int y = 0; y < bmp.height(); ++y) {
      const Bgr* row = bmp.data() + std::size_t(y) * bmp.width();
      for (int x = 0; x < bmp.width(); ++x) ++b[row[x].b], ++g[row[x].g], ++r[row[x].r];
    }
#pragma omp critical
    for (int v = 0; v < 256; ++v) red[v] += r[v], green[v] += g[v], blue[v] += b[v];
  }
}

void CumulativeHistogram(const WeightedHistogram& src, WeightedHistogram& dst) {
  dst[0] = src[0];
  for (int i = 1; i < 256; ++i) dst[i] = static_cast<float>(static_cast<long double>(dst[i - 1]) + src[i]);
}

void EqualizeHistogram(Raster& bmp, float exponent) {
  if (bmp.empty()) return;
  CheckColumnReach(bmp.width());
  ChannelCounts red, green, blue;
  ChannelHistograms(bmp, red, green, blue);
  const ByteTable tr = EqualizingTable(red, exponent), tg = EqualizingTable(green, exponent),
                  tb = EqualizingTable(blue, exponent);
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{bmp.width()} * bmp.height()))
  for (int y = 0; y < bmp.height(); ++y) {
    Bgr* row = bmp.data() + std::size_t(y) * bmp.width();
    // Bgr fields are in b, g, r order, and each channel goes through its own table.
    for (int x = 0; x < bmp.width(); ++x) row[x] = Bgr{tb[row[x].b], tg[row[x].g], tr[row[x].r]};
  }
}

}  // namespace ol
