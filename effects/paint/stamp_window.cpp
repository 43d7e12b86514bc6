#include "effects/paint/stamp_window.h"

#include <cstdlib>
#include <cstring>

#include "raster/row_loops.h"

namespace ol {
namespace {

constexpr int kPaint = 250;  // brush values below this are paint

struct ChannelSums {
  std::int32_t r = 0, g = 0, b = 0;
};

OL_ROW_KERNEL ChannelSums SumChannels(const Bgr* p, int n) {
  std::int32_t r = 0, g = 0, b = 0;
#pragma omp simd reduction(+ : r, g, b)
  for (int k = 0; k < n; ++k) r += p[k].r, g += p[k].g, b += p[k].b;
  return ChannelSums{r, g, b};
}

// The colour distances |a - b| of n pixel pairs: the byte differences of
// their 3n bytes side by side.
OL_ROW_KERNEL std::int32_t SumDistances(const Bgr* a, const Bgr* b, int n) {
  const std::uint8_t* x = reinterpret_cast<const std::uint8_t*>(a);
  const std::uint8_t* y = reinterpret_cast<const std::uint8_t*>(b);
  std::int32_t sum = 0;
#pragma omp simd reduction(+ : sum)
  for (int k = 0; k < 3 * n; ++k) sum += std::abs(int(x[k]) - int(y[k]));
  return sum;
}

}  // namespace

void BrushRuns::build(const Raster& brush) {
  side_ = brush.width();
  values_.resize(std::size_t(side_) * side_);
  rowStart_.assign(1, 0);
  runs_.clear();
  for (int j = 0; j < side_; ++j) {
    const Bgr* row = brush.scanLine(j);
    for (int i = 0; i < side_; ++i) {
      values_[std::size_t(j) * side_ + i] = row[i].r;
      if (row[i].r >= kPaint) continue;
      if (i > 0 && row[i - 1].r < kPaint)
        runs_.back().b = i + 1;
      else
        runs_.push_back(Run{i, i + 1});
    }
    rowStart_.push_back(int(runs_.size()));
  }
}

TrialWindow::TrialWindow(int left_, int top_, int side, int width, int height)
    : left(left_),
      top(top_),
      i0(std::max(0, 1 - left_)),
      i1(std::min(side - 1, width - 2 - left_)),
      j0(std::max(0, 1 - top_)),
      j1(std::min(side - 1, height - 2 - top_)) {}

PaintSums SumsUnderPaint(const Raster& src, const Raster& dst, const BrushRuns& brush, const TrialWindow& w,
                         int errorSide) {
  PaintSums sums;
  for (int j = w.j0; j <= w.j1; ++j) {
    const Bgr* s = src.scanLine(w.top + j);
    const Bgr* d = dst.scanLine(w.top + j);
    const bool errorRow = j < errorSide;
    brush.forRuns(j, w.i0, w.i1, [&](int a, int b) {
      const ChannelSums c = SumChannels(s + (w.left + a), b - a);
      sums.r += c.r, sums.g += c.g, sums.b += c.b, sums.count += b - a;
      const int e = std::min(b, errorSide);
      if (errorRow && a < e) sums.error += SumDistances(s + (w.left + a), d + (w.left + a), e - a);
    });
  }
  return sums;
}

bool BelowUnderPaint(const Raster& src, const Raster& patch, const BrushRuns& brush, const TrialWindow& w,
                     std::int64_t limit) {
  std::int64_t error = 0;
  for (int j = w.j0; j <= w.j1; ++j) {
    const Bgr* s = src.scanLine(w.top + j);
    const Bgr* p = patch.scanLine(j);
    brush.forRuns(j, w.i0, w.i1,
                  [&](int a, int b) { error += SumDistances(s + (w.left + a), p + a, b - a); });
    if (error >= limit) return false;
  }
  return error < limit;
}

void LayPaint(Raster& patch, const BrushRuns& brush, Bgr colour) {
  const int iEnd = std::min(patch.width(), brush.side()) - 1, jEnd = std::min(patch.height(), brush.side()) - 1;
  for (int j = 1; j < jEnd; ++j) {
    Bgr* row = patch.scanLine(j);
    brush.forRuns(j, 1, iEnd - 1, [&](int a, int b) {
      for (int i = a; i < b; ++i) {
        const int t = brush.value(i, j);
        Bgr& p = row[i];
        p = Bgr{std::uint8_t((p.b * t + colour.b * (255 - t)) >> 8),
                std::uint8_t((p.g * t + colour.g * (255 - t)) >> 8),
                std::uint8_t((p.r * t + colour.r * (255 - t)) >> 8)};
      }
    });
  }
}

namespace {

// out[x] := in[x + offset] for x in [x0, x1) where x + offset lies in a row
// of n pixels.
void CopyShifted(Bgr* out, const Bgr* in, int n, int x0, int x1, int offset) {
  x0 = std::max(x0, -offset), x1 = std::min(x1, n - offset);
  if (x0 < x1) std::memcpy(out + x0, in + (x0 + offset), std::size_t(x1 - x0) * sizeof(Bgr));
}

}  // namespace

// A source one pixel narrower than the destination maps column 0 onto 0
// and every other column x onto x - 1; that and the 1:1 copy of even
// brushes are copied as runs.
void CopyOnto(Raster& dst, const Raster& src, Rect from) {
  const int dw = dst.width(), dh = dst.height(), sw = from.width(), sh = from.height();
  if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
  std::vector<int> columns;
  if (sw != dw && sw != dw - 1) {
    columns.resize(dw);
    for (int x = 0; x < dw; ++x) columns[x] = from.left + int(std::int64_t(x) * sw / dw);
  }
  for (int y = 0; y < dh; ++y) {
    const int sy = from.top + int(std::int64_t(y) * sh / dh);
    if (sy < 0 || sy >= src.height()) continue;
    const Bgr* in = src.scanLine(sy);
    Bgr* out = dst.scanLine(y);
    if (sw == dw) {
      CopyShifted(out, in, src.width(), 0, dw, from.left);
    } else if (sw == dw - 1) {
      CopyShifted(out, in, src.width(), 0, 1, from.left);
      CopyShifted(out, in, src.width(), 1, dw, from.left - 1);
    } else {
      for (int x = 0; x < dw; ++x)
        if (columns[x] >= 0 && columns[x] < src.width()) out[x] = in[columns[x]];
    }
  }
}

void PutAt(Raster& dst, int left, int top, const Raster& patch) {
  const int x0 = std::max(left, 0), x1 = std::min(left + patch.width(), dst.width());
  const int y0 = std::max(top, 0), y1 = std::min(top + patch.height(), dst.height());
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y)
    std::memcpy(dst.scanLine(y) + x0, patch.scanLine(y - top) + (x0 - left), std::size_t(x1 - x0) * sizeof(Bgr));
}

}  // namespace ol
