#include "effects/paint/seed_regions.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>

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
      marked_(height, width, false),
      flooded_(height, width, false),
      rowBytes_(RingBlockBytes(width)),
      columnBytes_(RingBlockBytes(height)),
      blocksByRow_(rowBytes_ * height),
      blocksByColumn_(columnBytes_ * width),
      accepted_(std::max(width, height)) {
  if (d.width() != width || d.height() != height || w.width() != width || w.height() != height) raiseRange();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{width} * height))
  for (int y = 0; y < height; ++y) {
    const Bgr* workRow = w.scanLine(y);
    for (int x = 0; x < width; ++x)
      if (workRow[x] != kWhite) marked_.set(y, x);
  }
  fillBlocks(s);
}

// Bands of rows go round the threads, each band a tile of kTile columns at
// a time, so that the columns' bytes of a tile are written while their
// cache lines are held.
void SeedRasters::fillBlocks(const Raster& s) {
  constexpr int kTile = 64;
  const int bands = (height + kTile - 1) / kTile;
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{width} * height))
  for (int band = 0; band < bands; ++band) {
    const int y0 = band * kTile, y1 = std::min(y0 + kTile, height);
    for (int x0 = 0; x0 < width; x0 += kTile) {
      const int x1 = std::min(x0 + kTile, width);
      for (int y = y0; y < y1; ++y) {
        const Bgr* row = s.scanLine(y);
        std::uint8_t* byRow = &blocksByRow_[std::size_t(y) * rowBytes_];
        for (int x = x0; x < x1; ++x) {
          std::uint8_t* byColumn = &blocksByColumn_[std::size_t(x) * columnBytes_];
          const std::uint8_t channels[3] = {row[x].b, row[x].g, row[x].r};
          for (int c = 0; c < 3; ++c) RingByte(byRow, x, c) = RingByte(byColumn, y, c) = channels[c];
        }
      }
    }
  }
  // The positions past each line's end in its last block.
  for (int y = 0; y < height; ++y)
    for (int x = width; x % 16; ++x)
      for (int c = 0; c < 3; ++c) RingByte(&blocksByRow_[std::size_t(y) * rowBytes_], x, c) = 0;
  for (int x = 0; x < width; ++x)
    for (int y = height; y % 16; ++y)
      for (int c = 0; c < 3; ++c) RingByte(&blocksByColumn_[std::size_t(x) * columnBytes_], y, c) = 0;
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
// included, positions outside the picture left out.
class RingGrowth {
 public:
  RingGrowth(const SeedRasters& r, const SeedGrowth& g) : r_(r), g_(g) {}

  // Whether growth stops at the ring. A side is walked only until the runs
  // are long enough, and the sum of the sides' longest runs is the same in
  // any order: the side whose runs were long enough on the ring before is
  // walked first, from a little before where they were, since the runs met
  // on any stretch of a side are runs of the side. Where those fall short,
  // the ring is walked again from its sides' starts, so that no run is cut
  // in two.
  bool stops(int ring) {
    const int t = g_.tolerance(ring), enough = ring < 20 ? 4 : 11;
    std::optional<RingSide> sides[4];
    forEachSide(ring, [&](const RingSide& s, int side) { sides[side].emplace(s); });
    int runs = 0;
    bool cut = false;
    for (int i = 0; i < 4 && runs < enough; ++i) {
      const int side = (lead_ + i) % 4;
      if (!sides[side]) continue;
      const RingSide& s = *sides[side];
      const int from = std::clamp(resume_[side], s.first, s.last);
      RingSide tail = s, head = s;
      tail.first = from, head.last = from - 1;
      int reached = -1;
      int longest = RingSideRun(tail, g_.seed, t, enough - runs, reached);
      if (longest < enough - runs && from > s.first) {
        longest = std::max(longest, RingSideRun(head, g_.seed, t, enough - runs, reached));
        cut = true;
      }
      if (reached >= 0) resume_[side] = reached - kResumeBefore, lead_ = side;
      runs += longest;
    }
    if (runs >= enough || !cut) return runs < enough;
    runs = 0;
    int unused;
    for (const std::optional<RingSide>& s : sides)
      if (s && runs < enough) runs += RingSideRun(*s, g_.seed, t, enough - runs, unused);
    return runs < enough;
  }

  void write(SeedRasters& r, int ring) const {
    const int t = g_.tolerance(ring);
    int* accepted = r.accepted_.data();
    forEachSide(ring, [&](const RingSide& s, int side) {
      const int count = ListRingSide(s, g_.seed, t, accepted);
      for (int i = 0; i < count; ++i)
        side < 2 ? r.mark(s.first + accepted[i], s.line, g_.seed)
                 : r.mark(s.line, s.first + accepted[i], g_.seed);
    });
  }

 private:
  static RingSide side(const LineBits& lines, const std::uint8_t* blocks, std::size_t lineBytes, int line,
                       int first, int last) {
    return RingSide{lines, line, blocks + std::size_t(line) * lineBytes, first, last};
  }

  // f(side, 0 and 1 for the top and bottom rows, 2 and 3 for the left and
  // right columns) for the sides in the picture.
  template <class F>
  void forEachSide(int ring, F&& f) const {
    const int x = g_.x, y = g_.y;
    const int x0 = std::max(x - ring, 0), x1 = std::min(x + ring, r_.width - 1);
    const int y0 = std::max(y - ring, 0), y1 = std::min(y + ring, r_.height - 1);
    const int rows[2] = {y - ring, y + ring}, columns[2] = {x - ring, x + ring};
    for (int i = 0; i < 2; ++i)
      if (rows[i] >= 0 && rows[i] < r_.height)
        f(side(r_.rows_, r_.blocksByRow_.data(), r_.rowBytes_, rows[i], x0, x1), i);
    for (int i = 0; i < 2; ++i)
      if (columns[i] >= 0 && columns[i] < r_.width)
        f(side(r_.columns_, r_.blocksByColumn_.data(), r_.columnBytes_, columns[i], y0, y1), 2 + i);
  }

  static constexpr int kResumeBefore = 16;
  const SeedRasters& r_;
  const SeedGrowth& g_;
  int resume_[4] = {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN};  // where each side's walk starts
  int lead_ = 0;                                                  // the side walked first
};

SeedGrowth::SeedGrowth(const SeedRasters& rasters, int px, int py, int p2, std::int64_t k, bool fastGrowth)
    : r(rasters),
      x(px),
      y(py),
      seed(rasters.src[py][px]),
      p2_(p2),
      growth_((std::int64_t{p2} + 1) * k >> (fastGrowth ? 5 : 9)) {
  const int rmax = std::max({x, r.width - x, y, r.height - y});
  RingGrowth rings(r, *this);
  ring_ = 1;
  while (ring_ <= rmax && !rings.stops(ring_)) ++ring_;
  lastRing_ = std::min(ring_, rmax);
}

bool SeedGrowth::accepted(int px, int py) const {
  const int ring = std::max(std::abs(px - x), std::abs(py - y));
  if (ring == 0 || ring > lastRing_ || !r.unpainted(px, py)) return false;
  const Bgr c = r.src[py][px];
  return std::abs(c.r - seed.r) + std::abs(c.g - seed.g) + std::abs(c.b - seed.b) < tolerance(ring);
}

void KeepAccepted(SeedRasters& r, SeedGrowth& g) {
  const RingGrowth rings(r, g);
  for (int ring = 1; ring <= g.lastRing_; ++ring) rings.write(r, ring);
  g.written_ = true;
}

// The area of the seed colour about the seed, where the accepted pixels
// count as the seed colour though most of them are never written.
class SeedFlood {
 public:
  SeedFlood(SeedRasters& r, const SeedGrowth& g) : r_(r), g_(g) {}

  void tag() {
    flood();
    // Pixels of the rings that are not white and were accepted, but lie
    // outside the area, take the seed colour as they would in a plain walk.
    const int last = g_.ring();
    ForEachMarked(r_, g_.x - last, g_.y - last, g_.x + last, g_.y + last, [&](int px, int py) {
      if (!r_.flooded_.test(py, px) && g_.accepted(px, py)) r_.work[py][px] = g_.seed;
    });
    for (const Point p : area_) {
      r_.mark(p.x, p.y, kRegionTag);
      r_.flooded_.clear(p.y, p.x);
    }
  }

 private:
  bool seedColoured(int px, int py) const { return g_.accepted(px, py) || r_.work[py][px] == g_.seed; }

  void visit(int px, int py) {
    if (px < 0 || py < 0 || px >= r_.width || py >= r_.height || r_.flooded_.test(py, px) ||
        !seedColoured(px, py))
      return;
    r_.flooded_.set(py, px);
    pending_.push_back(Point{px, py});
  }

  void flood() {
    r_.flooded_.set(g_.y, g_.x);
    pending_.push_back(Point{g_.x, g_.y});
    while (!pending_.empty()) {
      const Point p = pending_.back();
      pending_.pop_back();
      area_.push_back(p);
      visit(p.x - 1, p.y), visit(p.x + 1, p.y), visit(p.x, p.y - 1), visit(p.x, p.y + 1);
    }
  }

  SeedRasters& r_;
  const SeedGrowth& g_;
  std::vector<Point> area_, pending_;
};

std::vector<Point> TagRegion(SeedRasters& r, SeedGrowth& g) {
  if (g.seed.g == kRegionTag.g) {
    // Accepted pixels outside the area would count as tags about holes.
    KeepAccepted(r, g);
    r.mark(g.x, g.y, g.seed);
    FloodFillSurface(r.workRaster, g.x, g.y, g.seed, kRegionTag);
  } else {
    SeedFlood(r, g).tag();
  }
  std::vector<Point> tags;
  const int ring = g.ring();
  ForEachMarked(r, g.x - ring, g.y - ring, g.x + ring, g.y + ring, [&](int px, int py) {
    if (r.work[py][px] == kRegionTag) tags.push_back(Point{px, py});
  });
  return tags;
}

void ClearSquare(SeedRasters& r, int x, int y, int ring) {
  ForEachMarked(r, x - ring - 1, y - ring - 1, x + ring, y + ring, [&](int px, int py) {
    r.work[py][px] = kWhite;
    r.marked_.clear(py, px);
  });
}

}  // namespace ol
