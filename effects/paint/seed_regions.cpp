#include "effects/paint/seed_regions.h"

#include <algorithm>
#include <cstdlib>

#include "platform/canvas_fill.h"

namespace ol {

namespace {

constexpr int kSeedTries = 151;

struct SideRuns {
  int run = 0, longest = 0;
};

// One ring position: an unpainted pixel close to the seed is accepted and
// lengthens the run, a far one ends it; painted pixels change nothing.
inline void Visit(SeedRasters& r, int px, int py, Bgr seed, int tolerance, SideRuns& side) {
  if (r.dst[py][px] != kWhite) return;
  const Bgr c = r.src[py][px];
  const int d = std::abs(c.r - seed.r) + std::abs(c.g - seed.g) + std::abs(c.b - seed.b);
  if (d < tolerance) {
    r.work[py][px] = seed;
    side.longest = std::max(side.longest, ++side.run);
  } else {
    side.run = 0;
  }
}

int RingLongestRuns(SeedRasters& r, int x, int y, int ring, Bgr seed, int tolerance) {
  SideRuns top, bottom, left, right;
  const int x0 = std::max(x - ring, 0), x1 = std::min(x + ring, r.width - 1);
  const int y0 = std::max(y - ring, 0), y1 = std::min(y + ring, r.height - 1);
  if (y - ring >= 0)
    for (int px = x0; px <= x1; ++px) Visit(r, px, y - ring, seed, tolerance, top);
  if (y + ring < r.height)
    for (int px = x0; px <= x1; ++px) Visit(r, px, y + ring, seed, tolerance, bottom);
  if (x - ring >= 0)
    for (int py = y0; py <= y1; ++py) Visit(r, x - ring, py, seed, tolerance, left);
  if (x + ring < r.width)
    for (int py = y0; py <= y1; ++py) Visit(r, x + ring, py, seed, tolerance, right);
  return top.longest + bottom.longest + left.longest + right.longest;
}

}  // namespace

std::int64_t CoverageUnit(int width, int height, int perPixels) {
  return std::max<std::int64_t>(1, std::int64_t{width} * height / perPixels);
}

bool FindSeed(const SeedRasters& r, RandomGenerator& rng, int& x, int& y) {
  for (int tries = 0; tries < kSeedTries; ++tries) {
    x = rng.next(r.width - 1);
    y = rng.next(r.height - 1);
    const Bgr c = r.src[y][x];
    if (r.dst[y][x] == kWhite && (c.r < 250 || c.g < 250 || c.b < 250)) return true;
  }
  return false;
}

int GrowRings(SeedRasters& r, int x, int y, int p2, std::int64_t k, bool fastGrowth) {
  const Bgr seed = r.src[y][x];
  const int rmax = std::max({x, r.width - x, y, r.height - y});
  const std::int64_t growth = (std::int64_t{p2} + 1) * k >> (fastGrowth ? 5 : 9);
  for (int ring = 1; ring <= rmax; ++ring) {
    const int tolerance = static_cast<int>(std::max(p2 - ring, p2 / 8) + 1 + growth);
    const int runs = RingLongestRuns(r, x, y, ring, seed, tolerance);
    if (runs < (ring < 20 ? 4 : 11)) return ring;
  }
  return rmax + 1;
}

void TagRegion(Raster& work, int x, int y, Bgr seed) {
  work.at(x, y) = seed;
  FloodFillSurface(work, x, y, seed, kRegionTag);
}

bool IsRegionHole(const RowTable& work, int x, int y) {
  if (work[y][x] != kWhite) return false;
  int tagged = 0;
  for (int ny = y - 2; ny <= y + 2; ++ny) {
    const PixelRow row = work[ny];
    for (int nx = x - 2; nx <= x + 2; ++nx) tagged += row[nx].g == kRegionTag.g;
  }
  return tagged >= 8;
}

}  // namespace ol
