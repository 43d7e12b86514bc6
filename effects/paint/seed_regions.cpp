#include "effects/paint/seed_regions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "effects/paint/ring_side.h"
#include "platform/canvas_fill.h"
#include "raster/row_loops.h"

namespace ol {

namespace {

constexpr int kSeedTries = 151;

}  // namespace

SeedRasters::SeedRasters(const Raster& s, Raster& d, Raster& w)
    : src(s),
      dst(d),
      work(w),
      dstRaster(d),
      workRaster(w),
      width(s.width()),
      height(s.height()),
      rows_(height, width, true),
      columns_(width, height, true),
      plane_(std::size_t(width) * height + 64),
      planesByRow_(3 * plane_),
      planesByColumn_(3 * plane_),
      accepted_(std::max(width, height)) {
  if (d.width() != width || d.height() != height || w.width() != width || w.height() != height) raiseRange();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{width} * height))
  for (int y = 0; y < height; ++y) {
    const Bgr* row = s.scanLine(y);
    for (int x = 0; x < width; ++x) {
      const std::size_t byRow = std::size_t(y) * width + x, byColumn = std::size_t(x) * height + y;
      const std::uint8_t channels[3] = {row[x].b, row[x].g, row[x].r};
      for (int c = 0; c < 3; ++c) {
        planesByRow_[c * plane_ + byRow] = channels[c];
        planesByColumn_[c * plane_ + byColumn] = channels[c];
      }
    }
  }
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

// The rings are walked side by side, top, bottom, left and right, each row
// side over the ring's columns and each column side over its rows, corners
// included, positions outside the picture left out. The work raster is not
// read while they grow, so accepted pixels are written as they are found.
class RingGrowth {
 public:
  RingGrowth(SeedRasters& r, int x, int y, int p2, std::int64_t k, bool fastGrowth)
      : r_(r),
        x_(x),
        y_(y),
        p2_(p2),
        growth_((std::int64_t{p2} + 1) * k >> (fastGrowth ? 5 : 9)),
        seed_(r.src[y][x]) {}

  int tolerance(int ring) const { return static_cast<int>(std::max(p2_ - ring, p2_ / 8) + 1 + growth_); }

  // Walks the ring, writing its accepted pixels; true when growth stops there.
  bool stops(int ring) const {
    const int t = tolerance(ring);
    const int x0 = std::max(x_ - ring, 0), x1 = std::min(x_ + ring, r_.width - 1);
    const int y0 = std::max(y_ - ring, 0), y1 = std::min(y_ + ring, r_.height - 1);
    const int enough = ring < 20 ? 4 : 11;
    int runs = 0;
    for (int row : {y_ - ring, y_ + ring})
      if (row >= 0 && row < r_.height) runs += rowSide(row, x0, x1, t, enough - runs);
    for (int col : {x_ - ring, x_ + ring})
      if (col >= 0 && col < r_.width) runs += columnSide(col, y0, y1, t, enough - runs);
    return runs < enough;
  }

  // The first ring that stops, or rmax + 1.
  int grow(int rmax) const {
    int ring = 1;
    while (ring <= rmax && !stops(ring)) ++ring;
    return ring;
  }

 private:
  RingSide side(const LineBits& lines, const std::vector<std::uint8_t>& planes, int line, int length,
                int first, int last) const {
    const std::uint8_t* at = &planes[std::size_t(line) * length];
    return RingSide{lines, line, at, at + r_.plane_, at + 2 * r_.plane_, first, last};
  }

  int rowSide(int row, int x0, int x1, int t, int enough) const {
    int longest;
    int* accepted = r_.accepted_.data();
    const RingSide s = side(r_.rows_, r_.planesByRow_, row, r_.width, x0, x1);
    const int count = WalkRingSide(s, seed_, t, enough, accepted, longest);
    Bgr* work = r_.work[row].data() + x0;
    for (int i = 0; i < count; ++i) work[accepted[i]] = seed_;
    return longest;
  }

  int columnSide(int col, int y0, int y1, int t, int enough) const {
    int longest;
    int* accepted = r_.accepted_.data();
    const RingSide s = side(r_.columns_, r_.planesByColumn_, col, r_.height, y0, y1);
    const int count = WalkRingSide(s, seed_, t, enough, accepted, longest);
    Bgr* work = r_.workRaster.scanLine(y0) + col;  // the raster's rows follow one another
    for (int i = 0; i < count; ++i) work[std::size_t(accepted[i]) * r_.width] = seed_;
    return longest;
  }

  SeedRasters& r_;
  const int x_, y_, p2_;
  const std::int64_t growth_;
  const Bgr seed_;
};

int GrowRings(SeedRasters& r, int x, int y, int p2, std::int64_t k, bool fastGrowth) {
  const RingGrowth growth(r, x, y, p2, k, fastGrowth);
  return growth.grow(std::max({x, r.width - x, y, r.height - y}));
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

}  // namespace ol
