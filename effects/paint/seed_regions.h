#pragma once
// Flat regions grown from random seeds in square rings, shared by the
// region-growing painting and "Cartoon 1". A Dst pixel still white is
// unpainted; the work raster holds the growth of the current seed.
#include <cstdint>
#include <vector>

#include "effects/paint/line_bits.h"
#include "platform/random.h"
#include "platform/raster.h"

namespace ol {

// Red 255, green 127, blue 0: the pixels of the region being painted.
constexpr Bgr kRegionTag{0, 127, 255};

// The three rasters, which share Src's size, with their row tables. Dst
// starts white and is painted only through paint(), in colours that are
// never white, so which pixels are painted is kept beside it, by rows and
// by columns; Src's channels are kept as planes by rows and by columns, so
// that each side of a ring reads memory in order, 16 positions at a time,
// where it still holds unpainted pixels.
class SeedRasters {
 public:
  SeedRasters(const Raster& s, Raster& d, Raster& w);

  bool unpainted(int x, int y) const { return rows_.test(y, x); }
  void paint(int x, int y, Bgr c) {
    dst[y][x] = c;
    rows_.clear(y, x);
    columns_.clear(x, y);
  }

  ConstRowTable src;
  RowTable dst;
  RowTable work;
  Raster& dstRaster;
  Raster& workRaster;
  const int width, height;

 private:
  friend class RingGrowth;
  LineBits rows_, columns_;
  // Blue, green and red, each plane followed by 64 bytes that walks may read.
  std::size_t plane_;
  std::vector<std::uint8_t> planesByRow_, planesByColumn_;
  std::vector<int> accepted_;                               // one side's accepted positions
};

// W x H div perPixels, at least 1: pictures below perPixels pixels would
// otherwise divide by zero in the coverage test and the progress step.
std::int64_t CoverageUnit(int width, int height, int perPixels);

// Up to 151 tries of x := Random(W - 1), y := Random(H - 1) for an unpainted
// Dst pixel whose Src colour has a channel below 250.
bool FindSeed(const SeedRasters& r, RandomGenerator& rng, int& x, int& y);

// Grows rings 1, 2, ... about the seed while their runs of accepted pixels
// are long enough; accepted pixels take the seed colour in the work raster.
// The tolerance grows with the attempt number k, 16 times faster when
// `fastGrowth`. Returns the ring at which growth stopped, or the last ring
// plus 1.
int GrowRings(SeedRasters& r, int x, int y, int p2, std::int64_t k, bool fastGrowth);

// Whitens the work raster's square from (x - ring - 1, y - ring - 1) up to,
// not including, (x + ring + 1, y + ring + 1).
void ClearSquare(SeedRasters& r, int x, int y, int ring);

// Tags the connected area of the seed colour that holds the seed.
void TagRegion(Raster& work, int x, int y, Bgr seed);

}  // namespace ol
