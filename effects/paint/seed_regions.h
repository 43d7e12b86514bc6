#pragma once
// Flat regions grown from random seeds in square rings, shared by the
// region-growing painting and "Cartoon 1". A Dst pixel still white is
// unpainted; the work raster holds the growth of the current seed.
#include <cstdint>

#include "platform/random.h"
#include "platform/raster.h"

namespace ol {

// Red 255, green 127, blue 0: the pixels of the region being painted.
constexpr Bgr kRegionTag{0, 127, 255};

// Row tables of the three rasters, which share Src's size.
struct SeedRasters {
  SeedRasters(const Raster& s, Raster& d, Raster& w)
      : src(s), dst(d), work(w), dstRaster(d), workRaster(w), width(s.width()), height(s.height()) {}
  ConstRowTable src;
  RowTable dst;
  RowTable work;
  Raster& dstRaster;
  Raster& workRaster;
  int width, height;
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

// Tags the connected area of the seed colour that holds the seed.
void TagRegion(Raster& work, int x, int y, Bgr seed);

// A white work pixel with 8 or more tagged pixels (green 127) in its 5 x 5
// neighbourhood, which must lie inside the raster.
bool IsRegionHole(const RowTable& work, int x, int y);

}  // namespace ol
