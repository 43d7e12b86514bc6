#pragma once
// Flat regions grown from random seeds in square rings, shared by the
// region-growing painting and "Cartoon 1". A Dst pixel still white is
// unpainted; the work raster holds the growth of the current seed.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects/paint/line_bits.h"
#include "effects/paint/region_tags.h"
#include "platform/canvas_fill.h"
#include "platform/pixel_memory.h"
#include "platform/random.h"
#include "platform/raster.h"

namespace ol {

// The three rasters, which share Src's size, with their row tables. Dst
// starts white and is painted only through paint(), in colours that are
// never white, so which pixels are painted is kept beside it, by rows and
// by columns; Src's channels are kept by rows and by columns in blocks of
// 16 positions, so that each side of a ring reads memory in order, a block
// at a time, where it still holds unpainted pixels. The work raster is written only
// through mark() and ClearSquare(), which keep which of its pixels are not
// white, by rows.
class SeedRasters {
 public:
  SeedRasters(const Raster& s, Raster& d, Raster& w);

  bool unpainted(int x, int y) const { return rows_.test(y, x); }
  void paint(int x, int y, Bgr c) {
    dst[y][x] = c;
    rows_.clear(y, x);
    columns_.clear(x, y);
  }
  void mark(int x, int y, Bgr c) {
    work[y][x] = c;
    marked_.set(y, x);
  }

  ConstRowTable src;
  RowTable dst;
  RowTable work;
  Raster& dstRaster;
  Raster& workRaster;
  const int width, height;

 private:
  friend class RingGrowth;
  friend class SeedFlood;
  friend void ClearSquare(SeedRasters& r, int x, int y, int ring);
  template <class F>
  friend void ForEachMarked(const SeedRasters& r, int x0, int y0, int x1, int y1, F&& f);
  void fillBlocks(const Raster& s);
  LineBits rows_, columns_;
  LineBits marked_;   // work pixels that may not be white
  LineBits flooded_;  // the area being tagged
  // Src's channels line by line in the blocks of RingSide.
  std::size_t rowBytes_, columnBytes_;
  std::vector<std::uint8_t, UnsetPixelAllocator<std::uint8_t>> blocksByRow_, blocksByColumn_;
  std::vector<int> accepted_;  // one side's accepted positions
};

// W x H div perPixels, at least 1: pictures below perPixels pixels would
// otherwise divide by zero in the coverage test and the progress step.
std::int64_t CoverageUnit(int width, int height, int perPixels);

// Up to 151 tries of x := Random(W - 1), y := Random(H - 1) for an unpainted
// Dst pixel whose Src colour has a channel below 250.
bool FindSeed(const SeedRasters& r, RandomGenerator& rng, int& x, int& y);

// One seed's growth: rings 1, 2, ... about the seed while their runs of
// accepted pixels are long enough. The tolerance grows with the attempt
// number k, 16 times faster when `fastGrowth`. A pixel of the rings grown
// is accepted when it is unpainted and close enough to the seed colour; the
// accepted pixels take the seed colour in the work raster, but only where
// it is read: KeepAccepted() writes them all, TagRegion() those it tags and
// those over pixels not white.
class SeedGrowth {
 public:
  SeedGrowth(const SeedRasters& r, int x, int y, int p2, std::int64_t k, bool fastGrowth);

  // The ring at which growth stopped, or the last ring plus 1.
  int ring() const { return ring_; }
  int tolerance(int ring) const { return static_cast<int>(std::max(p2_ - ring, p2_ / 8) + 1 + growth_); }
  bool accepted(int px, int py) const;
  // Accepted, but still white in the work raster.
  bool unwritten(int px, int py) const { return !written_ && accepted(px, py); }

  const SeedRasters& r;
  const int x, y;
  const Bgr seed;

 private:
  friend void KeepAccepted(SeedRasters& r, SeedGrowth& g);
  const int p2_;
  const std::int64_t growth_;
  int ring_, lastRing_;  // the last ring walked
  bool written_ = false;
};

// Writes every accepted pixel in the seed colour.
void KeepAccepted(SeedRasters& r, SeedGrowth& g);

// Tags, in the work raster, the 4-connected area of the seed colour that
// holds the seed, the accepted pixels counted as the seed colour, and
// returns the tagged pixels of the seed's square, row by row.
std::vector<Point> TagRegion(SeedRasters& r, SeedGrowth& g);

// paint(x, y) for the holes of the region tagged in the box (see
// ForEachRegionHole) but those the growth accepted and left white.
template <class Paint>
void ForEachHoleToPaint(const SeedGrowth& g, int left, int top, int right, int bottom, Paint&& paint) {
  ForEachRegionHole(g.r.work, left, top, right, bottom, [&](int px, int py) {
    if (!g.unwritten(px, py)) paint(px, py);
  });
}

// Whitens the work raster's square from (x - ring - 1, y - ring - 1) up to,
// not including, (x + ring + 1, y + ring + 1).
void ClearSquare(SeedRasters& r, int x, int y, int ring);

// f(x, y) for the work pixels of columns x0..x1 and rows y0..y1 (clipped to
// the picture) that may not be white, row by row; f may whiten them.
template <class F>
void ForEachMarked(const SeedRasters& r, int x0, int y0, int x1, int y1, F&& f) {
  x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, r.width - 1), y1 = std::min(y1, r.height - 1);
  if (x0 > x1) return;
  for (int py = y0; py <= y1; ++py)
    r.marked_.forEachWord(py, x0, x1, [&](int base, std::uint64_t bits) {
      for (; bits; bits &= bits - 1) f(base + __builtin_ctzll(bits), py);
      return true;
    });
}

}  // namespace ol
