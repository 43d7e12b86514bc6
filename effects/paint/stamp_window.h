#pragma once
// The walks of the stamp painters over one trial window: the brush's paint
// as runs of columns per row, so that the walks visit only paint, in
// contiguous bytes, and sum colour distances as byte differences; and the
// parts of the patch, the brush-sized copy of the canvas a trial lays its
// paint on.
#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/raster.h"

namespace ol {

// Tests turn the 256-bit walks off to reach the 16-byte ones.
inline bool wideStampWalks = true;

// A square brush's paint (red values below 250), row by row.
class BrushRuns {
 public:
  struct Run {
    int a, b;
  };
  void build(const Raster& brush);
  int side() const { return side_; }
  // The value at (i, j) three times, once per channel byte, then (i + 1, j)'s.
  const std::uint8_t* weights(int i, int j) const { return &values_[3 * (std::size_t(j) * side_ + i)]; }

  // The first and last rows with paint (last < first when none has).
  int firstRow() const { return firstRow_; }
  int lastRow() const { return lastRow_; }
  // Row j's runs of paint [a, b), from first to end.
  const Run* first(int j) const { return runs_.data() + rowStart_.data()[j]; }
  const Run* end(int j) const { return runs_.data() + rowStart_.data()[j + 1]; }

  // Calls f(a, b) for each run of paint [a, b) of row j within columns
  // i0..i1 (inclusive).
  template <class F>
  void forRuns(int j, int i0, int i1, F f) const {
    for (const Run *run = first(j), *last = end(j); run < last; ++run) {
      const int a = std::max(run->a, i0), b = std::min(run->b, i1 + 1);
      if (a < b) f(a, b);
    }
  }

 private:
  int side_ = 0, firstRow_ = 0, lastRow_ = -1;
  std::vector<std::uint8_t> values_;
  std::vector<int> rowStart_;
  std::vector<Run> runs_;
};

// The window's top-left corner in the picture and the columns and rows of
// the window that fall on the picture's inner part (1..size - 2).
struct TrialWindow {
  int left, top;
  int i0, i1, j0, j1;  // inclusive; empty when i0 > i1 or j0 > j1
  TrialWindow(int left, int top, int side, int width, int height);
};

// Src's pixels summed along each row, the channels packed 21 bits apart
// (blue lowest): a run's channel sums are one difference of two entries,
// exact while no channel of the run sums to 2^21 (runs of up to 8224
// pixels).
class RowSums {
 public:
  explicit RowSums(const Raster& src);
  // The packed sums of pixels [a, b) of row y.
  std::uint64_t run(int y, int a, int b) const {
    const std::uint64_t* row = &sums_[std::size_t(y) * stride_];
    return row[b] - row[a];
  }
  // Entry x of row y is the sum of its pixels [0, x).
  const std::uint64_t* entries() const { return sums_.data(); }
  std::size_t stride() const { return stride_; }
  static std::int64_t Blue(std::uint64_t s) { return std::int64_t(s & kField); }
  static std::int64_t Green(std::uint64_t s) { return std::int64_t((s >> 21) & kField); }
  static std::int64_t Red(std::uint64_t s) { return std::int64_t(s >> 42); }

 private:
  static constexpr std::uint64_t kField = (std::uint64_t{1} << 21) - 1;
  std::size_t stride_ = 0;
  std::vector<std::uint64_t> sums_;
};

struct PaintSums {
  std::int64_t r = 0, g = 0, b = 0, count = 0;
  std::int64_t error = 0;  // |src - dst| over the channels
};

// Under the brush's paint on the inner picture: the sums of Src's channels
// (from its row sums) over the whole window, and the colour distance of Src
// from Dst over its first `errorSide` columns and rows.
PaintSums SumsUnderPaint(const Raster& src, const RowSums& srcSums, const Raster& dst, const BrushRuns& brush,
                         const TrialWindow& w, int errorSide);

// Whether the colour distance of Src from the stamp that the trial lays at
// the window stays below `limit`, under the paint on the inner picture;
// stops early once it cannot. The stamp's pixels there are all read from
// Dst, so the patch is not made: pixel i of a row comes from the window's
// pixel i, or i - 1 for i >= 1 when the side is odd (the copy is stretched),
// with the paint laid on columns and rows 1..side - 2. For sides of 2 or
// more (a side of 1 copies nothing).
bool BelowUnderLaidPaint(const Raster& src, const Raster& dst, const BrushRuns& brush, const TrialWindow& w,
                         Bgr colour, std::int64_t limit);

// The paint laid on the canvas itself at (left, top), clipped to it: what
// the copy of a patch of even side, its paint and its drawing at the same
// place make.
void LayPaintAt(Raster& canvas, const BrushRuns& brush, int left, int top, Bgr colour);

// For a patch of odd side, one pixel wider and taller than the window
// `from` it is copied from (CopyRect stretches the window onto it): the
// patch's pixels read from a picture of this size. The others keep what
// they held.
Rect CopiedPart(const Rect& from, int side, int width, int height);

// The pixels of a side x side patch outside `inner`, as four rectangles,
// some of them empty.
std::array<Rect, 4> PartsAround(const Rect& inner, int side);

// The brush's paint laid in `colour` on the pixels of `part` that are off
// the outer pixels of the patch and the brush: each channel
// (c x t + colour x (255 - t)) shr 8.
void LayPaintPart(Raster& patch, const BrushRuns& brush, Bgr colour, const Rect& part);

// The copy of an odd patch from the window `from` of Dst and its paint, on
// `part` only, a part of CopiedPart.
void MakePatchPart(Raster& patch, const Raster& dst, const BrushRuns& brush, const Rect& from, Bgr colour,
                   const Rect& part);

// CopyRect(dst, the patch's size at (left, top), patch, whole patch).
void PutAt(Raster& dst, int left, int top, const Raster& patch);

// What a kept stamp of the window `from` puts on the canvas, made into
// `made` (given the brush's size) from Dst as it is, for PutAt at from's
// corner: for an even side the window with the paint LayPaintAt lays there,
// for an odd one the whole patch, which MakePatchPart makes of a window on
// the picture.
void MakeStamp(Raster& made, const Raster& dst, const BrushRuns& brush, const Rect& from, Bgr colour);

}  // namespace ol
