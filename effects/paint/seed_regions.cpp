#include "effects/paint/seed_regions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/canvas_fill.h"
#include "raster/row_loops.h"

namespace ol {

namespace {

constexpr int kSeedTries = 151;

inline int Distance(Bgr c, Bgr seed) {
  return std::abs(c.r - seed.r) + std::abs(c.g - seed.g) + std::abs(c.b - seed.b);
}

// The longest run of accepted pixels along n positions of one side: an
// unpainted pixel closer to the seed than the tolerance lengthens the run,
// a farther one ends it, painted ones change nothing.
inline bool AllPainted(const std::uint8_t* eight) {
  std::uint64_t v;
  std::memcpy(&v, eight, 8);
  return v == 0x0101010101010101ull;
}

int LongestRun(const std::uint8_t* painted, const Bgr* src, int n, Bgr seed, int tolerance) {
  int run = 0, longest = 0;
  for (int i = 0; i < n;) {
    if (i + 8 <= n && AllPainted(painted + i)) {
      i += 8;
      continue;
    }
    if (!painted[i]) {
      if (Distance(src[i], seed) < tolerance)
        longest = std::max(longest, ++run);
      else
        run = 0;
    }
    ++i;
  }
  return longest;
}

}  // namespace

SeedRasters::SeedRasters(const Raster& s, Raster& d, Raster& w)
    : src(s),
      dst(d),
      work(w),
      dstRaster(d),
      workRaster(w),
      width(s.width()),
      height(s.height()),
      painted_(std::size_t(width) * height, 0),
      paintedByColumn_(painted_.size(), 0),
      srcByColumn_(painted_.size()) {
  if (d.width() != width || d.height() != height || w.width() != width || w.height() != height) raiseRange();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{width} * height))
  for (int x = 0; x < width; ++x)
    for (int y = 0; y < height; ++y) srcByColumn_[std::size_t(x) * height + y] = s.scanLine(y)[x];
}

std::int64_t CoverageUnit(int width, int height, int perPixels) {
  return std::max<std::int64_t>(1, std::int64_t{width} * height / perPixels);
}

bool FindSeed(const SeedRasters& r, RandomGenerator& rng, int& x, int& y) {
  for (int tries = 0; tries < kSeedTries; ++tries) {
    x = rng.next(r.width - 1);
    y = rng.next(r.height - 1);
    const Bgr c = r.src[y][x];
    if (r.unpainted(x, y) && (c.r < 250 || c.g < 250 || c.b < 250)) return true;
  }
  return false;
}

namespace {

// The rings are walked side by side, top, bottom, left and right, each row
// side over the ring's columns and each column side over its rows, corners
// included, positions outside the picture left out. The work raster is not
// read while they grow, so the accepted pixels are written afterwards, row
// by row, each by the tolerance of its own ring.
class RingGrowth {
 public:
  RingGrowth(SeedRasters& r, const std::vector<std::uint8_t>& painted,
             const std::vector<std::uint8_t>& paintedByColumn, const std::vector<Bgr>& srcByColumn, int x,
             int y, int p2, std::int64_t k, bool fastGrowth)
      : r_(r),
        painted_(painted),
        paintedByColumn_(paintedByColumn),
        srcByColumn_(srcByColumn),
        x_(x),
        y_(y),
        p2_(p2),
        growth_((std::int64_t{p2} + 1) * k >> (fastGrowth ? 5 : 9)),
        seed_(r.src[y][x]) {}

  int tolerance(int ring) const { return static_cast<int>(std::max(p2_ - ring, p2_ / 8) + 1 + growth_); }

  bool stops(int ring) const {
    const std::size_t w = r_.width, h = r_.height;
    const int t = tolerance(ring);
    const int x0 = std::max(x_ - ring, 0), x1 = std::min(x_ + ring, r_.width - 1);
    const int y0 = std::max(y_ - ring, 0), y1 = std::min(y_ + ring, r_.height - 1);
    int runs = 0;
    for (int row : {y_ - ring, y_ + ring})
      if (row >= 0 && row < r_.height)
        runs += LongestRun(&painted_[row * w + x0], r_.src[row].data() + x0, x1 - x0 + 1, seed_, t);
    for (int col : {x_ - ring, x_ + ring})
      if (col >= 0 && col < r_.width) {
        const std::size_t first = col * h + y0;
        runs += LongestRun(&paintedByColumn_[first], &srcByColumn_[first], y1 - y0 + 1, seed_, t);
      }
    return runs < (ring < 20 ? 4 : 11);
  }

  // The first ring that stops, or rmax + 1.
  int grow(int rmax) const {
    int ring = 1;
    while (ring <= rmax && !stops(ring)) ++ring;
    return ring;
  }

  void writeAccepted(int reach) const {
    std::vector<int> tolerances(reach + 1);
    for (int d = 1; d <= reach; ++d) tolerances[d] = tolerance(d);
    const int y0 = std::max(y_ - reach, 0), y1 = std::min(y_ + reach, r_.height - 1);
    const int x0 = std::max(x_ - reach, 0), x1 = std::min(x_ + reach, r_.width - 1);
    for (int py = y0; py <= y1; ++py) {
      const std::uint8_t* painted = &painted_[std::size_t(py) * r_.width];
      const Bgr* src = r_.src[py].data();
      Bgr* work = r_.work[py].data();
      for (int px = x0; px <= x1; ++px) {
        if (px + 8 <= x1 + 1 && AllPainted(painted + px)) {
          px += 7;
          continue;
        }
        const int d = std::max(std::abs(px - x_), std::abs(py - y_));
        if (d > 0 && !painted[px] && Distance(src[px], seed_) < tolerances[d]) work[px] = seed_;
      }
    }
  }

 private:
  SeedRasters& r_;
  const std::vector<std::uint8_t>& painted_;
  const std::vector<std::uint8_t>& paintedByColumn_;
  const std::vector<Bgr>& srcByColumn_;
  const int x_, y_, p2_;
  const std::int64_t growth_;
  const Bgr seed_;
};

}  // namespace

int GrowRings(SeedRasters& r, int x, int y, int p2, std::int64_t k, bool fastGrowth) {
  const RingGrowth growth(r, r.painted_, r.paintedByColumn_, r.srcByColumn_, x, y, p2, k, fastGrowth);
  const int rmax = std::max({x, r.width - x, y, r.height - y});
  const int ring = growth.grow(rmax);
  growth.writeAccepted(std::min(ring, rmax));
  return ring;
}

void ClearSquare(SeedRasters& r, int x, int y, int ring) {
  const int y0 = std::max(y - ring - 1, 0), y1 = std::min(y + ring + 1, r.height);
  const int x0 = std::max(x - ring - 1, 0), x1 = std::min(x + ring + 1, r.width);
  static_assert(kWhite == Bgr{0xFF, 0xFF, 0xFF});
  for (int py = y0; py < y1; ++py)
    std::memset(r.work[py].data() + x0, 0xFF, std::size_t(x1 - x0) * sizeof(Bgr));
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
