#include "raster/window_tone.h"

#include <omp.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/arith.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

constexpr int kMargin = 9;

// Bmp drawn at (0, 0), (9, 0), (0, 9) and (9, 9) of a white raster 18 larger.
Raster PaddedCopy(const Raster& bmp) {
  Raster p(bmp.width() + 2 * kMargin, bmp.height() + 2 * kMargin);
  const std::size_t rowBytes = std::size_t(bmp.width()) * sizeof(Bgr);
  const int h = bmp.height();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{p.width()} * p.height()))
  for (int py = 0; py < p.height(); ++py)  // each row takes the four draws in their order
    for (int oy : {0, kMargin})
      for (int ox : {0, kMargin})
        if (py >= oy && py - oy < h) std::memcpy(p.scanLine(py) + ox, bmp.scanLine(py - oy), rowBytes);
  return p;
}

// Column sums of nine rows: `in` added, `out` (when given) taken away.
OL_ROW_KERNEL void SlideColumns(std::uint16_t* __restrict cols, const std::uint8_t* __restrict in,
                                const std::uint8_t* __restrict out, std::size_t n) {
  if (out) {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) cols[i] = std::uint16_t(cols[i] + in[i] - out[i]);
  } else {
#pragma omp simd
    for (std::size_t i = 0; i < n; ++i) cols[i] = std::uint16_t(cols[i] + in[i]);
  }
}

// Per channel byte i of a row: the column sums of padded columns x + 5 ..
// x + 13 (at most 81 x 255, within 16 bits) less the centre, div 80.
OL_ROW_KERNEL void WindowMeans(std::uint16_t* __restrict means, const std::uint16_t* __restrict cols,
                               const std::uint8_t* __restrict centre, int n) {
#pragma omp simd
  for (int i = 0; i < n; ++i) {
    const std::uint16_t* c = cols + i + 5 * 3;
    const auto sum = std::uint16_t(c[0] + c[3] + c[6] + c[9] + c[12] + c[15] + c[18] + c[21] + c[24]);
    means[i] = std::uint16_t(std::uint16_t(sum - centre[i + 3 * kMargin]) / 80);
  }
}

// For picture row y and columns 0..count-1, per channel byte: the sum of the
// 9 x 9 window of the padded copy, less its centre, div 80.
class NeighbourMeans {
 public:
  explicit NeighbourMeans(const Raster& padded) : p_(padded), cols_(std::size_t(padded.width()) * 3) {}

  const std::vector<std::uint16_t>& row(int y, int count) {
    SumColumns(y);
    means_.resize(std::size_t(count) * 3);
    WindowMeans(means_.data(), cols_.data(), bytes(y + kMargin), count * 3);
    return means_;
  }

 private:
  const std::uint8_t* bytes(int y) const { return reinterpret_cast<const std::uint8_t*>(p_.scanLine(y)); }
  // Rows y + 5 .. y + 13; the row after the last one summed slides the
  // window down by one row.
  void SumColumns(int y) {
    std::uint16_t* cols = cols_.data();
    const std::size_t n = cols_.size();
    if (y == summed_ + 1) {
      SlideColumns(cols, bytes(y + 13), bytes(y + 4), n);
    } else {
      std::fill(cols_.begin(), cols_.end(), 0);
      for (int r = y + 5; r <= y + 13; ++r) SlideColumns(cols, bytes(r), nullptr, n);
    }
    summed_ = y;
  }

  const Raster& p_;
  std::vector<std::uint16_t> cols_;
  int summed_ = -2;  // the row whose window the column sums hold
  std::vector<std::uint16_t> means_;
};

std::int64_t ChannelAverage(const AverageColour& a, int channel) {
  return channel == 0 ? a.AverageBlue : channel == 1 ? a.AverageGreen : a.AverageRed;
}

// Rows first..last of the picture through body(row, means), in parallel.
template <class Body>
void ForRows(const Raster& padded, int first, int last, int count, Body body) {
#pragma omp parallel if (WorthThreads(std::int64_t{padded.width()} * (last - first + 1)))
  {
    NeighbourMeans means(padded);
#pragma omp for schedule(static)
    for (int y = first; y <= last; ++y) body(y, means.row(y, count));
  }
}

// The contrast push of one row's bytes where the levels and the products
// stay within 32 bits: `average` repeats the three channels' averages
// along the row.
OL_ROW_KERNEL void PushRow(std::uint8_t* __restrict row, const std::uint16_t* __restrict means,
                           const std::uint16_t* __restrict average, int n, int percent) {
#pragma omp simd
  for (int i = 0; i < n; ++i) {
    const int level = (2 * means[i] + average[i]) / 3, c = row[i];
    row[i] = static_cast<std::uint8_t>(std::clamp(c + percent * (c - level) / 100, 0, 255));
  }
}

// The same where the products stay within 16 bits, |percent| <= kShortPercent:
// a level is at most 255, so 2 x mean + average at most 765.
constexpr int kShortPercent = 128;
OL_ROW_KERNEL void PushRowShort(std::uint8_t* __restrict row, const std::uint16_t* __restrict means,
                                const std::uint16_t* __restrict average, int n, int percent) {
#pragma omp simd
  for (int i = 0; i < n; ++i) {
    const auto level = std::uint16_t(std::uint16_t(2 * means[i] + average[i]) / 3);
    const std::int16_t c = row[i];
    const auto push = std::int16_t(std::int16_t(percent * std::int16_t(c - level)) / 100);
    row[i] = static_cast<std::uint8_t>(std::clamp<std::int16_t>(std::int16_t(c + push), 0, 255));
  }
}

// Rows between pumps, a multiple of 25: one block of 25 rows, or where
// threads pay, enough blocks for each thread to take a run of 32 rows.
int PumpSpan(int width) {
  constexpr int kRowsPerPump = 25, kRowsPerThread = 32;
  const int threads = omp_get_max_threads();
  const int rows = (kRowsPerThread * threads + kRowsPerPump - 1) / kRowsPerPump * kRowsPerPump;
  return threads > 1 && WorthThreads(std::int64_t{width} * rows) ? rows : kRowsPerPump;
}

// Percent x a channel difference must stay within 32 bits.
void CheckPercent(int percent) {
  if (percent > INT32_MAX / 255 || percent < -(INT32_MAX / 255)) raiseIntOverflow();
}

}  // namespace

void IncreaseContrast(Raster& bmp, int percent, RunContext& ctx) {
  // The windows of columns 0..W-2 reach column W + 11 of the padded copy.
  if (bmp.width() >= 2 && bmp.height() >= 2) CheckColumnReach(bmp.width() + 12);
  const Raster padded = PaddedCopy(bmp);
  const int w = bmp.width() - 1, h = bmp.height() - 1;  // the last row and column stay
  std::int64_t average[3];
  for (int c = 0; c < 3; ++c) average[c] = ChannelAverage(ctx.average, c);
  // Means lie in 0..255: with averages there too, a level is at most 255
  // and a product at most 255 times the percent.
  const bool narrow = std::all_of(average, average + 3, [](std::int64_t a) { return a >= 0 && a <= 255; }) &&
                      std::abs(std::int64_t{percent}) <= INT32_MAX / 255;
  std::vector<std::uint16_t> averages;
  if (narrow)
    for (int i = 0; i < w * 3; ++i) averages.push_back(std::uint16_t(average[i % 3]));
  const bool short16 = std::abs(percent) <= kShortPercent;
  auto adjust = [&](int y, const std::vector<std::uint16_t>& m) {
    std::uint8_t* row = reinterpret_cast<std::uint8_t*>(bmp.scanLine(y));
    if (narrow && short16) return PushRowShort(row, m.data(), averages.data(), w * 3, percent);
    if (narrow) return PushRow(row, m.data(), averages.data(), w * 3, percent);
    for (int i = 0; i < w * 3; ++i) {
      const std::int64_t level = (2 * std::int64_t{m[i]} + average[i % 3]) / 3;
      const std::int64_t c = row[i];
      row[i] = static_cast<std::uint8_t>(std::clamp<std::int64_t>(c + percent * (c - level) / 100, 0, 255));
    }
  };
  // With no pump to call, the rows run as one block, shared among threads.
  if (!ctx.flags.Processing || !ctx.pumpMessages) return ForRows(padded, 0, h - 1, w, adjust);
  // Blocks end at rows after which the run pumps (y = 20, 45, 70, ...);
  // on a picture worth threads a block spans enough of those for every
  // thread to slide its column sums down a run of rows.
  const int span = PumpSpan(w);
  for (int first = 0; first < h; first = (first + 5) / span * span + span - 4) {
    const int last = std::min(h - 1, (first + 5) / span * span + span - 5);
    ForRows(padded, first, last, w, adjust);
    if ((last + 5) % 25 == 0 && ctx.flags.Processing) ctx.pump();
  }
}

void SmoothOrSharpen(Raster& bmp, int percent, RunContext& ctx) {
  CheckPercent(percent);
  // The windows of columns 0..W-1 reach column W + 12 of the padded copy.
  if (!bmp.empty()) CheckColumnReach(bmp.width() + 13);
  const Raster padded = PaddedCopy(bmp);
  std::int64_t closeness[3];
  for (int c = 0; c < 3; ++c) closeness[c] = ChannelAverage(ctx.average, c) / 2;
  const int w = bmp.width();
  ForRows(padded, 0, bmp.height() - 1, w, [&](int y, const std::vector<std::uint16_t>& m) {
    std::uint8_t* row = reinterpret_cast<std::uint8_t*>(bmp.scanLine(y));
    for (int x = 0; x < w; ++x) {
      std::uint8_t* px = row + x * 3;
      const std::uint16_t* mean = m.data() + x * 3;
      bool close = true;
      for (int c = 0; c < 3; ++c) close = close && std::abs(px[c] - mean[c]) <= closeness[c];
      const int sign = close ? -1 : 1;
      for (int c = 0; c < 3; ++c) px[c] = ClampByte(px[c] + sign * (percent * (px[c] - mean[c]) / 100));
    }
  });
}

}  // namespace ol
