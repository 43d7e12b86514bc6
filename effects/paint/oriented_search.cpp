/*
 * Finds which of kOrientations brush shapes fits the source pixels round a point best. Each
 * shape's mean colour is taken over its paint cells; its error is the weighted sum of each cell's
 * colour distance to that mean, and the lowest error wins. MakeBrushSet turns value grids into
 * shapes with runs, weights and 16-cell walk steps worked out in advance. OrientationSearch keeps
 * a ring of source rows as separate channel planes, with running sums for each row. enterRows must
 * load the rows round the centres before search() runs window(), mean() and error(), passing the
 * best error so far as a bound.
 */
#include "effects/paint/oriented_search.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>

#include "raster/row_loops.h"
#include "raster/vector_pixels.h"

namespace ol {
namespace {

// Rows of up to 8 cells (and rows' last cells past whole steps) share a
// step in pairs, in row order.
void AddWalkSteps(int size, BrushShape& shape) {
  // Weights past a row's last paint cell, padding included, are 0, so a step that reaches beyond
  // the extent adds nothing.
  const int stride = size + kWalkPadding;
  auto weightAt = [&](int row, int col) { return shape.weight.data() + std::size_t(row) * stride + col; };
  // A negative halfRow means no tail waits for a partner; otherwise (halfRow, halfCol) is a row's
  // tail of 1 to 8 cells, kept to share a step with the next tail.
  int halfRow = -1, halfCol = 0;
  auto add = [&](BrushShape::WalkStep step) {
    shape.steps.push_back(step);
    // The 16 weights are copied in walk order, 8 from each half, so StepsAvx2 finds step k's
    // weights at 16 k, laid out as LoadHalves lays out the pixels.
    shape.stepWeight.insert(shape.stepWeight.end(), weightAt(step.row, step.col),
                            weightAt(step.row, step.col) + 8);
    shape.stepWeight.insert(shape.stepWeight.end(), weightAt(step.row2, step.col2),
                            weightAt(step.row2, step.col2) + 8);
  };
  for (int j = shape.rowBegin; j < shape.rowEnd; ++j) {
    int col = shape.extent[j].begin;
    // Extent 0..30 gives steps at 0 and 16, the second reading two cells of weight 0; extent 0..20
    // gives one step and a tail of 4 cells.
    for (; shape.extent[j].end - col > 8; col += 16) add({j, col, j, col + 8});
    if (col >= shape.extent[j].end) continue;
    if (halfRow < 0) {
      halfRow = j, halfCol = col;
    } else {
      add({halfRow, halfCol, j, col});
      halfRow = -1;
    }
  }
  // A tail left without a partner takes its second half from the 8 cells after it in its own row,
  // all of weight 0.
  if (halfRow >= 0) add({halfRow, halfCol, halfRow, halfCol + 8});
}

// A cell paints when its value is below kPaint, and darker cells weigh more: value 0 weighs 255 <<
// 5 = 8160. Cells at or above kPaint, and the kWalkPadding cells ending each weight row, weigh 0.
void AddShape(int size, const std::vector<std::uint8_t>& values, BrushShape& shape) {
  shape.value = values;
  // Each value is repeated three times, once per channel.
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
    // firstRun[j] indexes row j's first run; the entry pushed after the loop closes the last row,
    // so row j's runs are firstRun[j] up to firstRun[j + 1].
    shape.firstRun.push_back(int(shape.runs.size()));
    CellSpan extent{0, 0};
    for (int i = 0; i < size; ++i) {
      if (row[i] >= kPaint) continue;
      ++shape.paintCells;
      // A run opens at a paint cell whose left neighbour does not paint and widens at each further
      // paint cell: paint flags 1,0,1,1 give runs {0,1} and {2,4}.
      if (i == 0 || row[i - 1] >= kPaint) shape.runs.push_back(CellSpan{i, i + 1}), shape.runRow.push_back(j);
      shape.runs.back().end = i + 1;
      // The extent spans the first to the last paint cell, gaps included; {0, 0} marks a row
      // without any.
      if (extent.begin == extent.end) extent.begin = i;
      extent.end = i + 1;
    }
    shape.extent.push_back(extent);
    if (extent.begin != extent.end) {
      // rowBegin is set at the first row with paint, while it still equals rowEnd.
      if (shape.rowBegin == shape.rowEnd) shape.rowBegin = j;
      shape.rowEnd = j + 1;
    }
  }
  shape.firstRun.push_back(int(shape.runs.size()));
  AddWalkSteps(size, shape);
  // Exact below 2^24 for divisors up to 2^16: the rounding up adds less than
  // s x 2^-40 < 2^-16 <= 1 / paintCells.
  if (shape.paintCells) shape.byPaintCells = (std::uint64_t{1} << 40) / shape.paintCells + 1;
}

// Sum of (colour distance to the mean x weight) shr 5 over n cells. The
// distance (at most 765) shl 6 and the weight shl 5 both fit 16 bits, and
// the high half of their product is exactly that shift.
OL_ROW_KERNEL std::int32_t ColourError(const std::int16_t* r, const std::int16_t* g, const std::int16_t* b,
                                       const std::uint16_t* weight, int n, std::int16_t mr, std::int16_t mg,
                                       std::int16_t mb) {
  // A cell at summed distance 100 under weight 8160 adds 6400 x 8160 >> 16 = 796, which is 100 x
  // 255 / 32 rounded down.
  std::int32_t error = 0;
#pragma omp simd reduction(+ : error)
  for (int k = 0; k < n; ++k) {
    const std::uint16_t distance =
        std::uint16_t((std::abs(r[k] - mr) + std::abs(g[k] - mg) + std::abs(b[k] - mb)) << 6);
    error += std::uint16_t((std::uint32_t(distance) * weight[k]) >> 16);
  }
  return error;
}

// The cells of one row's run that a walk covers: whole vectors from the
// first, where the weights past the brush's last paint cell are 0, or
// exactly up to a picture edge that cuts the run.
struct RowCells {
  // a is the first brush column walked and n the cells up to the window's or the extent's end. cut
  // means the extent runs past the picture's right edge, so the last vector is masked.
  int a, n;
  bool cut;
};

inline RowCells CellsOfRow(CellSpan extent, int i0, int i1) {
  // n is 0 or less when the row's paint lies wholly outside i0..i1; callers skip that row.
  const int a = std::max(extent.begin, i0), e = std::min(extent.end, i1 + 1);
  return RowCells{a, e - a, e != extent.end};
}

__attribute__((target("avx2"))) inline std::int32_t SumLanes(__m256i v) {
  // The eight 32-bit lanes are folded into one: the two 128-bit halves are added, then the 64-bit
  // halves are swapped and added, then neighbouring lanes.
  __m128i s = _mm_add_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0x4E));
  s = _mm_add_epi32(s, _mm_shuffle_epi32(s, 0xB1));
  return _mm_cvtsi128_si32(s);
}

template <class T>
__attribute__((target("avx2"))) inline __m256i Load16(const T* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// 16 lanes of 0xFFFF then 16 of 0: from kLanes + 16 - k, the first k lanes.
alignas(32) constexpr std::uint16_t kLanes[32] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                  0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF,
                                                  0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};

// The mean colour in 16 lanes of each channel.
struct MeanLanes {
  __m256i r, g, b;
};

// (colour distance to the mean shl 6 x weight) shr 16 of 16 cells, summed
// in pairs into eight 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i WeightedDistances(__m256i r, __m256i g, __m256i b, __m256i w,
                                                                 const MeanLanes& m) {
  const __m256i dr = _mm256_abs_epi16(_mm256_sub_epi16(r, m.r));
  const __m256i dg = _mm256_abs_epi16(_mm256_sub_epi16(g, m.g));
  const __m256i db = _mm256_abs_epi16(_mm256_sub_epi16(b, m.b));
  const __m256i distance = _mm256_slli_epi16(_mm256_add_epi16(_mm256_add_epi16(dr, dg), db), 6);
  // mulhi_epu16 keeps the high 16 bits of each unsigned product, as ColourError's shift does; madd
  // with 1 adds neighbouring lanes into 32 bits, so the sums leave 16 bits.
  return _mm256_madd_epi16(_mm256_mulhi_epu16(distance, w), _mm256_set1_epi16(1));
}

// The error walk of ColourError over a brush's rows j0..j1, 16 cells a
// step, looking at the sum every few rows: it stops once that reaches
// bound.
__attribute__((target("avx2"))) std::int32_t ErrorAvx2(const std::int16_t* red, const std::int16_t* green,
                                                       const std::int16_t* blue, const std::size_t* rowAt,
                                                       const BrushShape& brush, int stride, int j0, int j1,
                                                       int i0, int i1, std::int16_t mr, std::int16_t mg,
                                                       std::int16_t mb, std::int32_t bound) {
  const MeanLanes m{_mm256_set1_epi16(mr), _mm256_set1_epi16(mg), _mm256_set1_epi16(mb)};
  __m256i sum = _mm256_setzero_si256();
  for (int j = j0; j <= j1; ++j) {
    const RowCells c = CellsOfRow(brush.extent[j], i0, i1);
    if (c.n <= 0) continue;
    const std::size_t at = rowAt[j] + c.a;
    const std::uint16_t* weight = brush.weight.data() + std::size_t(j) * stride + c.a;
    // Each row is read in whole 16-cell vectors from its first cell. Cells past the extent weigh
    // 0, so only a row cut by the right edge needs its last vector masked.
    for (int k = 0; k < c.n; k += 16) {
      __m256i w = Load16(weight + k);
      // With 5 cells left, the mask from kLanes + 11 keeps lanes 0..4.
      if (c.cut && c.n - k < 16) w = _mm256_and_si256(w, Load16(kLanes + 16 - (c.n - k)));
      sum = _mm256_add_epi32(
          sum, WeightedDistances(Load16(red + at + k), Load16(green + at + k), Load16(blue + at + k), w, m));
    }
    // The lanes are folded for the bound test only after rows j0 + 3, j0 + 7, and so on. A walk
    // that stops returns a partial sum at or above bound, which search() only compares.
    if ((j - j0) % 4 == 3 && SumLanes(sum) >= bound) break;
  }
  return SumLanes(sum);
}

__attribute__((target("avx2"))) inline __m256i LoadHalves(const std::int16_t* plane, const std::size_t* rowAt,
                                                          const BrushShape::WalkStep& step) {
  // The low 128 bits take the 8 cells at (row, col), the high 128 bits those at (row2, col2), in
  // stepWeight's order.
  return _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(plane + rowAt[step.row2] + step.col2),
                             reinterpret_cast<const __m128i*>(plane + rowAt[step.row] + step.col));
}

// ErrorAvx2 over a brush's walk steps, for windows inside the picture.
__attribute__((target("avx2"))) std::int32_t StepsAvx2(const std::int16_t* red, const std::int16_t* green,
                                                       const std::int16_t* blue, const std::size_t* rowAt,
                                                       const BrushShape& brush, std::int16_t mr,
                                                       std::int16_t mg, std::int16_t mb, std::int32_t bound) {
  // Here the whole brush lies in the picture, so no step is cut by an edge and none is masked;
  // cells outside the paint weigh 0.
  const MeanLanes m{_mm256_set1_epi16(mr), _mm256_set1_epi16(mg), _mm256_set1_epi16(mb)};
  __m256i sum = _mm256_setzero_si256();
  const std::size_t n = brush.steps.size();
  for (std::size_t k = 0; k < n; ++k) {
    const BrushShape::WalkStep& step = brush.steps[k];
    const __m256i w = Load16(brush.stepWeight.data() + 16 * k);
    const __m256i r = LoadHalves(red, rowAt, step), g = LoadHalves(green, rowAt, step),
                  b = LoadHalves(blue, rowAt, step);
    sum = _mm256_add_epi32(sum, WeightedDistances(r, g, b, w, m));
    // The bound is tested after steps 3, 7, 11, and so on.
    if (k % 4 == 3 && SumLanes(sum) >= bound) break;
  }
  return SumLanes(sum);
}

}  // namespace

// values[o] is a size x size grid, row by row, for orientation o.
BrushSet MakeBrushSet(int size, const std::array<std::vector<std::uint8_t>, kOrientations>& values) {
  BrushSet set;
  set.size = size;
  for (int o = 0; o < kOrientations; ++o) AddShape(size, values[o], set.shape[o]);
  return set;
}

// Each channel plane has ring_ rows of w_ + kWalkPadding cells, and running_ has ring_ rows of w_
// + 1 entries of four ints. loaded_ holds, for each slot, the source row in it, or -1 when it
// holds none. The vector path needs both vectorOrientationSearch and AVX2.
OrientationSearch::OrientationSearch(const Raster& src, const BrushSet& brushes, int rows)
    : src_(src),
      brushes_(brushes),
      w_(src.width()),
      h_(src.height()),
      size_(brushes.size),
      half_(brushes.size / 2),
      ring_(std::max(1, size_ + rows - 1)),
      red_(std::size_t(ring_) * (w_ + kWalkPadding)),
      green_(red_.size()),
      blue_(red_.size()),
      running_(std::size_t(ring_) * (w_ + 1) * 4),
      loaded_(ring_, -1),
      vector_(vectorOrientationSearch && HasAvx2()) {}

void OrientationSearch::loadRow(int y) {
  const std::size_t at = std::size_t(slot(y)) * (w_ + kWalkPadding);
  const Bgr* row = src_.scanLine(y);
  std::int32_t* sums = running_.data() + std::size_t(slot(y)) * (w_ + 1) * 4;
  std::fill(sums, sums + 4, 0);
  for (int x = 0; x < w_; ++x) {
    red_[at + x] = row[x].r, green_[at + x] = row[x].g, blue_[at + x] = row[x].b;
    // sums[4 x + c] is channel c summed over columns 0..x - 1. Values 10, 20, 30 give 0, 10, 30,
    // 60, and columns 1..2 sum to 60 - 10 = 50.
    sums[4 * x + 4] = sums[4 * x] + row[x].r;
    sums[4 * x + 5] = sums[4 * x + 1] + row[x].g;
    sums[4 * x + 6] = sums[4 * x + 2] + row[x].b;
    // The fourth lane stays 0, so mean() can add four ints at once.
    sums[4 * x + 7] = 0;
  }
  // Written last, so a slot counts as loaded only once its planes and sums are filled.
  loaded_[slot(y)] = y;
}

void OrientationSearch::enterRows(int y0, int y1) {
  // Loads the rows that windows centred on rows y0..y1 - 1 reach, clipped to the picture, skipping
  // rows the ring already holds.
  for (int yy = std::max(0, y0 - half_); yy < std::min(h_, y1 + half_); ++yy)
    if (loaded_[slot(yy)] != yy) loadRow(yy);
}

OrientationSearch::Window OrientationSearch::window(int x, int y) const {
  const int s = size_, hf = half_;
  Window win;
  // left is the picture column of brush column 0. i0..i1 and j0..j1 are the brush columns and rows
  // inside the picture; i1m and j1m are the last ones at or before column W - 2 and row H - 2.
  // With size 9, W = 100 and x = 98: left = 94, i0 = 0, i1 = 5 (column 99) and i1m = 4 (column
  // 98).
  win.left = x - hf;
  win.i0 = std::max(0, hf - x), win.j0 = std::max(0, hf - y);
  win.i1 = std::min(s, w_ - x + hf) - 1, win.j1 = std::min(s, h_ - y + hf) - 1;
  win.i1m = std::min(s - 1, w_ - 2 - x + hf), win.j1m = std::min(s - 1, h_ - 2 - y + hf);
  // Window rows take consecutive slots, wrapping at ring_. sumsAt and rowAt are offsets to which a
  // brush column is added; they start from left, which may be negative.
  for (int j = win.j0, at = slot(y + win.j0 - hf); j <= win.j1; ++j, at = at + 1 == ring_ ? 0 : at + 1) {
    win.sumsAt[j] = std::ptrdiff_t(at) * (w_ + 1) * 4 + 4 * win.left;
    win.rowAt[j] = std::size_t(at) * (w_ + kWalkPadding) + win.left;
  }
  return win;
}

// Over the paint cells whose source cells have X <= W - 2 and Y <= H - 2:
// away from the edges, all of them.
void OrientationSearch::mean(const BrushShape& brush, const Window& win, std::int16_t& mr, std::int16_t& mg,
                             std::int16_t& mb) const {
  // The fast path needs every paint cell counted, so the window must start inside the picture and
  // reach column W - 2 and row H - 2. It adds the four-lane sums of all runs and divides through
  // the reciprocal of paintCells.
  if (win.i0 == 0 && win.j0 == 0 && win.i1m == size_ - 1 && win.j1m == size_ - 1) {
    __m128i sum = _mm_setzero_si128();
    for (std::size_t k = 0; k < brush.runs.size(); ++k) {
      const std::int32_t* sums = running_.data() + win.sumsAt[brush.runRow[k]];  // left >= 0 here
      const __m128i from = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 4 * brush.runs[k].begin));
      const __m128i to = _mm_loadu_si128(reinterpret_cast<const __m128i*>(sums + 4 * brush.runs[k].end));
      sum = _mm_add_epi32(sum, _mm_sub_epi32(to, from));
    }
    alignas(16) std::uint32_t channel[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(channel), sum);
    // With 3 paint cells, byPaintCells is 2^40 / 3 + 1 = 366503875926; a channel sum of 300 gives
    // 300 x that >> 40 = 100, the same as 300 / 3.
    auto share = [&](int c) { return std::int16_t((channel[c] * brush.byPaintCells) >> 40); };
    mr = share(0), mg = share(1), mb = share(2);
    return;
  }
  std::int32_t sr = 0, sg = 0, sb = 0, n = 0;
  // Near an edge only the clipped parts of runs count, each row's runs found through firstRun. The
  // mean divides by the cells actually summed, and is 0 in each channel when none are left.
  const int j0 = std::max(win.j0, brush.rowBegin), j1 = std::min(win.j1m, brush.rowEnd - 1);
  for (int j = j0; j <= j1; ++j) {
    const std::ptrdiff_t sums = win.sumsAt[j];
    for (int k = brush.firstRun[j]; k < brush.firstRun[j + 1]; ++k) {
      const int a = std::max(brush.runs[k].begin, win.i0), e = std::min(brush.runs[k].end, win.i1m + 1);
      if (a >= e) continue;
      const std::int32_t *from = running_.data() + (sums + 4 * a), *to = running_.data() + (sums + 4 * e);
      sr += to[0] - from[0], sg += to[1] - from[1], sb += to[2] - from[2], n += e - a;
    }
  }
  mr = std::int16_t(n ? sr / n : 0), mg = std::int16_t(n ? sg / n : 0), mb = std::int16_t(n ? sb / n : 0);
}

// Every term is at least 0 and only an error below the best so far counts,
// so a walk may stop once it reaches bound.
std::int32_t OrientationSearch::error(const BrushShape& brush, const Window& win, std::int16_t mr,
                                      std::int16_t mg, std::int16_t mb, std::int32_t bound) const {
  // All three walks add the same per-cell terms and differ only in where they may stop: the
  // portable walk, the step walk for a brush wholly inside the picture, and the row walk clipped
  // to the picture.
  if (!vector_) return errorPortable(brush, win, mr, mg, mb, bound);
  if (win.i0 == 0 && win.j0 == 0 && win.i1 == size_ - 1 && win.j1 == size_ - 1)
    return StepsAvx2(red_.data(), green_.data(), blue_.data(), win.rowAt.data(), brush, mr, mg, mb, bound);
  const int j0 = std::max(win.j0, brush.rowBegin), j1 = std::min(win.j1, brush.rowEnd - 1);
  return ErrorAvx2(red_.data(), green_.data(), blue_.data(), win.rowAt.data(), brush, size_ + kWalkPadding,
                   j0, j1, win.i0, win.i1, mr, mg, mb, bound);
}

std::int32_t OrientationSearch::errorPortable(const BrushShape& brush, const Window& win, std::int16_t mr,
                                              std::int16_t mg, std::int16_t mb, std::int32_t bound) const {
  std::int32_t error = 0;
  const int j0 = std::max(win.j0, brush.rowBegin), j1 = std::min(win.j1, brush.rowEnd - 1);
  // Here the bound is checked before each row.
  for (int j = j0; j <= j1 && error < bound; ++j) {
    const RowCells c = CellsOfRow(brush.extent[j], win.i0, win.i1);
    if (c.n <= 0) continue;
    // An uncut row is widened to a whole multiple of kWalkPadding cells, which lie within the
    // padded row and weigh 0 past the extent; a cut row stops exactly at the picture edge.
    const int n = c.cut ? c.n : (c.n + kWalkPadding - 1) / kWalkPadding * kWalkPadding;
    const std::size_t at = win.rowAt[j] + c.a;
    error += ColourError(red_.data() + at, green_.data() + at, blue_.data() + at,
                         brush.weight.data() + std::size_t(j) * (size_ + kWalkPadding) + c.a, n, mr, mg, mb);
  }
  return error;
}

void OrientationSearch::search(int x, int y, TMatch& best) const {
  const Window win = window(x, y);
  for (int o = 0; o < kOrientations; ++o) {
    const BrushShape& brush = brushes_.shape[o];
    std::int16_t mr, mg, mb;
    mean(brush, win, mr, mg, mb);
    const std::int32_t e = error(brush, win, mr, mg, mb, best.Error);
    // Only a strictly lower error replaces best, so on a tie the earlier match stays; best keeps
    // what the caller passed when no orientation beats it.
    if (e < best.Error)
      best = TMatch{std::uint8_t(o), e, std::uint8_t(mr), std::uint8_t(mg), std::uint8_t(mb)};
  }
}

}  // namespace ol
