/*
 * Filters each row with its own ClippedWindow, whose three channel histograms start empty and
 * slide one column at a time, so rows share no state and may run in parallel. Height, window size
 * and width are checked before the output is allocated; a counting sort for byte lists sits
 * alongside.
 */
#include "raster/median_smooth.h"

#include <algorithm>
#include <array>

#include "platform/arith.h"
#include "raster/row_loops.h"
#include "raster/rank_histogram.h"

namespace ol {
namespace {

// The window's rows [top, bottom] and its histograms as it slides along one row.
class ClippedWindow {
 public:
  ClippedWindow(const Raster& bmp, int y, int reach)
      : bmp_(bmp),
        reach_(reach),
        top_(std::max(0, y - reach)),
        bottom_(std::min(bmp.height() - 1, y + reach)) {}

  void filterRow(Bgr* out) {
    const int width = bmp_.width();
    // Preloads columns 0..reach (fewer on a narrow picture), which is the window of x = 0.
    for (int x = 0; x <= std::min(width - 1, reach_); ++x) addColumn(x, +1);
    for (int x = 0; x < width; ++x) {
      const int columns = std::min(width - 1, x + reach_) - std::max(0, x - reach_) + 1;
      const int count = columns * (bottom_ - top_ + 1);
      out[x] = Bgr{median(0, count), median(1, count), median(2, count)};
      // After x is written, column x - reach leaves and x + reach + 1 enters, giving x + 1 its
      // window; near an edge one side is skipped.
      if (x - reach_ >= 0) addColumn(x - reach_, -1);
      if (x + reach_ + 1 < width) addColumn(x + reach_ + 1, +1);
    }
  }

 private:
  std::uint8_t median(int ch, int count) {
    // Rank count div 2 is the median for an odd count (9 values: rank 4); an even count averages
    // it with the next rank, and with count 2 both ranks are 1, so the larger value wins.
    const int k = count / 2;
    const int mid = hist_[ch].select(k);
    if (count % 2 == 1) return std::uint8_t(mid);
    const int upper = hist_[ch].select(std::min(k + 1, count - 1));
    return std::uint8_t((mid + upper) / 2);
  }

  void addColumn(int x, int sign) {
    for (int y = top_; y <= bottom_; ++y) {
      const Bgr p = bmp_.scanLine(y)[x];
      if (sign > 0)
        hist_[0].add(p.b), hist_[1].add(p.g), hist_[2].add(p.r);
      else
        hist_[0].remove(p.b), hist_[1].remove(p.g), hist_[2].remove(p.r);
    }
  }

  const Raster& bmp_;
  int reach_, top_, bottom_;
  std::array<RankHistogram, 3> hist_;
};

// The window lists hold (2r + 1)^2 entries; a size whose lists cannot be
// made is refused.
int WindowReach(int size) {
  const int reach = size / 2;
  if (reach < 0) raiseRange();
  const int side = CheckedAdd(CheckedMul(2, reach), 1);
  // Only sizes of -2 or less give a negative reach; the square is computed only for its checked
  // multiplication.
  CheckedMul(side, side);
  return reach;
}

}  // namespace

Raster MedianSmooth(const Raster& bmp, int size) {
  if (bmp.height() > kMedianSmoothRows) raiseRange();
  const int reach = WindowReach(size);
  if (bmp.width() > kRowPixels) raiseRange();
  Raster out(bmp.width(), bmp.height());
  const bool threaded = WorthThreads(std::int64_t{bmp.width()} * bmp.height());
#pragma omp parallel for schedule(static) if (threaded)
  for (int y = 0; y < bmp.height(); ++y) ClippedWindow(bmp, y, reach).filterRow(out.scanLine(y));
  return out;
}

void SortByteArray(tAOB& a, std::uint8_t ascending) {
  std::array<std::size_t, 256> counts{};
  // Counting, then rewriting in value order, keeps a's length; any `ascending` other than 1 sorts
  // descending.
  for (std::uint8_t v : a) ++counts[v];
  auto it = a.begin();
  for (int i = 0; i < 256; ++i) {
    const int v = ascending == 1 ? i : 255 - i;
    it = std::fill_n(it, counts[v], std::uint8_t(v));
  }
}

}  // namespace ol
