#include "effects/paint/oriented_search.h"

#include <algorithm>
#include <cstdlib>

#include "raster/row_loops.h"

namespace ol {
namespace {

void AddShape(int size, const std::vector<std::uint8_t>& values, BrushShape& shape) {
  shape.value = values;
  for (std::uint8_t t : values) shape.byteValue.insert(shape.byteValue.end(), 3, t);
  shape.weight.assign(std::size_t(size + kWalkPadding) * size, 0);
  for (int j = 0; j < size; ++j)
    for (int i = 0; i < size; ++i) {
      const std::uint8_t t = values[std::size_t(j) * size + i];
      shape.weight[std::size_t(j) * (size + kWalkPadding) + i] =
          std::uint16_t(t < kPaint ? (255 - t) << 5 : 0);
    }
  for (int j = 0; j < size; ++j) {
    const std::uint8_t* row = values.data() + std::size_t(j) * size;
    shape.firstRun.push_back(int(shape.runs.size()));
    CellSpan extent{0, 0};
    for (int i = 0; i < size; ++i) {
      if (row[i] >= kPaint) continue;
      if (i == 0 || row[i - 1] >= kPaint) shape.runs.push_back(CellSpan{i, i + 1});
      shape.runs.back().end = i + 1;
      if (extent.begin == extent.end) extent.begin = i;
      extent.end = i + 1;
    }
    shape.extent.push_back(extent);
  }
  shape.firstRun.push_back(int(shape.runs.size()));
}

// Sum of (colour distance to the mean x weight) shr 5 over n cells. The
// distance (at most 765) shl 6 and the weight shl 5 both fit 16 bits, and
// the high half of their product is exactly that shift.
OL_ROW_KERNEL std::int32_t ColourError(const std::int16_t* r, const std::int16_t* g, const std::int16_t* b,
                                       const std::uint16_t* weight, int n, std::int16_t mr, std::int16_t mg,
                                       std::int16_t mb) {
  std::int32_t error = 0;
#pragma omp simd reduction(+ : error)
  for (int k = 0; k < n; ++k) {
    const std::uint16_t distance =
        std::uint16_t((std::abs(r[k] - mr) + std::abs(g[k] - mg) + std::abs(b[k] - mb)) << 6);
    error += std::uint16_t((std::uint32_t(distance) * weight[k]) >> 16);
  }
  return error;
}

}  // namespace

BrushSet MakeBrushSet(int size, const std::array<std::vector<std::uint8_t>, kOrientations>& values) {
  BrushSet set;
  set.size = size;
  for (int o = 0; o < kOrientations; ++o) AddShape(size, values[o], set.shape[o]);
  return set;
}

OrientationSearch::OrientationSearch(const Raster& src, const BrushSet& brushes)
    : src_(src),
      brushes_(brushes),
      w_(src.width()),
      h_(src.height()),
      size_(brushes.size),
      half_(brushes.size / 2),
      red_(std::size_t(size_) * (w_ + kWalkPadding)),
      green_(red_.size()),
      blue_(red_.size()),
      running_(std::size_t(size_) * (w_ + 1) * 4),
      loaded_(size_, -1) {}

void OrientationSearch::loadRow(int y) {
  const std::size_t at = std::size_t(slot(y)) * (w_ + kWalkPadding);
  const Bgr* row = src_.scanLine(y);
  std::int32_t* sums = running_.data() + std::size_t(slot(y)) * (w_ + 1) * 4;
  std::fill(sums, sums + 4, 0);
  for (int x = 0; x < w_; ++x) {
    red_[at + x] = row[x].r, green_[at + x] = row[x].g, blue_[at + x] = row[x].b;
    sums[4 * x + 4] = sums[4 * x] + row[x].r;
    sums[4 * x + 5] = sums[4 * x + 1] + row[x].g;
    sums[4 * x + 6] = sums[4 * x + 2] + row[x].b;
    sums[4 * x + 7] = 0;
  }
  loaded_[slot(y)] = y;
}

void OrientationSearch::enterRow(int y) {
  for (int yy = std::max(0, y - half_); yy < std::min(h_, y + half_); ++yy)
    if (loaded_[slot(yy)] != yy) loadRow(yy);
}

// The mean reads the window's cells with X <= W - 2 and Y <= H - 2, the
// error all the window's cells inside the picture.
void OrientationSearch::search(int x, int y, TMatch& best) const {
  const int s = size_, hf = half_, left = x - hf;
  const int i0 = std::max(0, hf - x), j0 = std::max(0, hf - y);
  const int i1 = std::min(s, w_ - x + hf) - 1, j1 = std::min(s, h_ - y + hf) - 1;
  const int i1m = std::min(s - 1, w_ - 2 - x + hf), j1m = std::min(s - 1, h_ - 2 - y + hf);
  for (int o = 0; o < kOrientations; ++o) {
    const BrushShape& brush = brushes_.shape[o];
    std::int32_t sr = 0, sg = 0, sb = 0, n = 0;
    for (int j = j0; j <= j1m; ++j) {
      const std::int32_t* sums = running_.data() + std::size_t(slot(y + j - hf)) * (w_ + 1) * 4;
      for (int k = brush.firstRun[j]; k < brush.firstRun[j + 1]; ++k) {
        const int a = std::max(brush.runs[k].begin, i0), e = std::min(brush.runs[k].end, i1m + 1);
        if (a >= e) continue;
        const std::int32_t *from = sums + 4 * (left + a), *to = sums + 4 * (left + e);
        sr += to[0] - from[0], sg += to[1] - from[1], sb += to[2] - from[2], n += e - a;
      }
    }
    const std::int16_t mr = std::int16_t(n ? sr / n : 0), mg = std::int16_t(n ? sg / n : 0),
                       mb = std::int16_t(n ? sb / n : 0);
    // Every term is at least 0 and only an error below best's counts, so
    // the walk stops once it reaches best's.
    std::int32_t error = 0;
    for (int j = j0; j <= j1 && error < best.Error; ++j) {
      const int a = std::max(brush.extent[j].begin, i0), e = std::min(brush.extent[j].end, i1 + 1);
      if (a >= e) continue;
      // Past the last paint cell the weights are 0, up to the padding.
      const int n =
          e == brush.extent[j].end ? (e - a + kWalkPadding - 1) / kWalkPadding * kWalkPadding : e - a;
      const std::size_t at = std::size_t(slot(y + j - hf)) * (w_ + kWalkPadding) + left + a;
      error += ColourError(red_.data() + at, green_.data() + at, blue_.data() + at,
                           brush.weight.data() + std::size_t(j) * (s + kWalkPadding) + a, n, mr, mg, mb);
    }
    if (error < best.Error)
      best = TMatch{std::uint8_t(o), error, std::uint8_t(mr), std::uint8_t(mg), std::uint8_t(mb)};
  }
}

}  // namespace ol
