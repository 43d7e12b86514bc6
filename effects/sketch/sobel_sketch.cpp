#include "effects/sketch/sobel_sketch.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "effects/sketch/angle_table.h"
#include "effects/sketch/gradient_strokes.h"
#include "raster/finishing.h"
#include "raster/row_loops.h"

namespace ol {

namespace {

constexpr int kPumpRows = 20;
constexpr int kMostStrips = 64;

struct SketchParams {
  int threshold = 0, intensity = 0, length = 0, lighten = 0;
  SketchParams() = default;
  explicit SketchParams(const EffectSettings& s)
      : threshold(s.param(0)), intensity(s.param(1)), length(s.param(2)), lighten(s.param(3)) {}
  // The most steps of any stroke: a step k lands at most k pixels away.
  int reach() const { return std::max(63 * length / 50, HatchOffsets::kSteps - 1); }
};

struct Grad16 {
  std::int16_t gx, gy;
};

// The strokes of the rows between two pumping points. A stroke only takes
// ink off, clamped at 0, so where strokes overlap the order in which they
// land changes no byte: the band's columns are cut into strips wider than
// two reaches, and strips two apart, which no stroke spans, draw side by
// side. Only the random draws keep their order: each strip's row starts
// from the seed that the non-edge pixels before it leave. The three
// channels of the white destination take the same ink, so the strokes land
// on one grey level per pixel, copied out to the rows they reached.
class SketchBand {
 public:
  SketchBand(const Raster& src, Raster& dst)
      : src_(src), dst_(dst), w_(src.width()), h_(src.height()), grey_(std::size_t(w_) * h_, 255) {}

  // Rows y0..y1 with the sliders as they are now; returns the seed after
  // their draws.
  std::uint32_t draw(int y0, int y1, const SketchParams& p, std::uint32_t seed, bool threaded) {
    p_ = p, offset_ = (150 - p.intensity) / 4;
    const int columns = w_ - 2;
    stripWidth_ = std::max(2 * p.reach() + 1, (columns + kMostStrips - 1) / kMostStrips);
    strips_ = (columns + stripWidth_ - 1) / stripWidth_;
    y0_ = y0, rows_ = y1 - y0 + 1;
    luma_.resize(std::size_t(rows_ + 2) * w_);
    grads_.resize(std::size_t(rows_) * w_);
    nonEdges_.assign(std::size_t(rows_) * strips_, 0);
    seeds_.resize(nonEdges_.size());
    reaches_.assign(std::max(strips_, 0), 0);
#pragma omp parallel if (threaded)
    {
#pragma omp for schedule(static)
      for (int r = 0; r < rows_ + 2; ++r) lumaRow(r);
#pragma omp for schedule(dynamic)
      for (int s = 0; s < strips_; ++s) gradients(s);
#pragma omp single
      seed = startSeeds(seed);
#pragma omp for schedule(dynamic)
      for (int s = 0; s < strips_; s += 2) strokes(s);
#pragma omp for schedule(dynamic)
      for (int s = 1; s < strips_; s += 2) strokes(s);
      const int reach = strips_ > 0 ? *std::max_element(reaches_.begin(), reaches_.end()) : 0;
#pragma omp for schedule(static)
      for (int y = std::max(0, y0 - reach); y <= std::min(h_ - 2, y1 + reach); ++y) copyOut(y);
    }
    return seed;
  }

 private:
  int first(int s) const { return 1 + s * stripWidth_; }
  int last(int s) const { return std::min(w_ - 2, first(s) + stripWidth_ - 1); }
  const std::int16_t* luma(int y) const { return &luma_[std::size_t(y - y0_ + 1) * w_]; }

  void lumaRow(int r) {
    const Bgr* in = src_.scanLine(y0_ - 1 + r);
    std::int16_t* out = &luma_[std::size_t(r) * w_];
    for (int x = 0; x < w_; ++x) out[x] = static_cast<std::int16_t>(Luminance(in[x]));
  }

  void gradients(int s) {
    const int a = first(s), b = last(s);
    for (int y = y0_; y < y0_ + rows_; ++y) {
      const std::int16_t *up = luma(y - 1), *mid = luma(y), *down = luma(y + 1);
      Grad16* g = &grads_[std::size_t(y - y0_) * w_];
      int nonEdges = 0;
      for (int x = a; x <= b; ++x) {
        const Gradient gr = Sobel(up, mid, down, x);
        g[x] = Grad16{std::int16_t(gr.gx), std::int16_t(gr.gy)};
        nonEdges += !IsEdge(gr, p_.threshold);
      }
      nonEdges_[std::size_t(y - y0_) * strips_ + s] = nonEdges;
    }
  }

  std::uint32_t startSeeds(std::uint32_t seed) {
    for (std::size_t i = 0; i < seeds_.size(); ++i) {
      seeds_[i] = seed;
      seed = SeedAfterDraws(seed, nonEdges_[i]);
    }
    return seed;
  }

  void strokes(int s) {
    constexpr int kAhead = 8;
    const int a = first(s), b = last(s);
    const int length = p_.length;
    int reach = 0;
    for (int y = y0_; y < y0_ + rows_; ++y) {
      const Grad16* g = &grads_[std::size_t(y - y0_) * w_];
      const std::int16_t* mid = luma(y);
      std::uint32_t seed = seeds_[std::size_t(y - y0_) * strips_ + s];
      for (int x = a; x <= b; ++x) {
        if (x + kAhead <= b) angles_.prefetchNear(g[x + kAhead].gx, g[x + kAhead].gy);
        const Gradient gr{g[x].gx, g[x].gy, (std::abs(g[x].gx) + std::abs(g[x].gy)) / 2};
        if (IsEdge(gr, p_.threshold)) {
          reach =
              std::max(reach, edgeStroke(x, y, gr, (gr.m / 4) * length / 50, length * gr.m / 100 - offset_));
          continue;
        }
        seed = seed * kSeedMul + kSeedAdd;
        reach = std::max(reach, hatch(x, y, mid[x], DrawnFrom(seed, 3)));
      }
    }
    reaches_[s] = reach;
  }

  void copyOut(int y) {
    const std::uint8_t* in = &grey_[std::size_t(y) * w_];
    Bgr* out = dst_.scanLine(y);
    for (int x = 0; x < w_; ++x) out[x] = Bgr{in[x], in[x], in[x]};
  }

  void darken(int x, int y, int ink) {
    std::uint8_t& v = grey_[std::size_t(y) * w_ + x];
    v = std::uint8_t(v > ink ? v - ink : 0);
  }
  void darkenWithin(int x, int y, int ink) {
    if (x >= 0 && y >= 0 && x < w_ - 1 && y < h_ - 1) darken(x, y, ink);
  }
  // Whether every step up to `steps` stays off the last row and column.
  bool inside(int x, int y, int steps) const {
    return x >= steps && y >= steps && x + steps < w_ - 1 && y + steps < h_ - 1;
  }

  // Steps 0..steps (fewer where the ink runs out), step k at offsets
  // offset(k) both ways and losing base - k; returns the steps laid.
  template <class Offset>
  int stroke(int x, int y, int steps, int base, Offset offset) {
    steps = std::min(steps, base - 1);
    if (steps < 0) return 0;
    auto lay = [&](auto mark) {
      mark(x, y, base), mark(x, y, base);
      for (int k = 1; k <= steps; ++k) {
        const auto [dx, dy] = offset(k);
        mark(x - dx, y - dy, base - k), mark(x + dx, y + dy, base - k);
      }
    };
    if (inside(x, y, steps))
      lay([this](int px, int py, int ink) { darken(px, py, ink); });
    else
      lay([this](int px, int py, int ink) { darkenWithin(px, py, ink); });
    return steps;
  }

  int edgeStroke(int x, int y, const Gradient& g, int steps, int base) {
    const float* near = angles_.nearTrigAt(g.gx, g.gy);
    const long double* exact = angles_.trigAt(g.gx, g.gy);
    return stroke(x, y, steps, base, [&](int k) {
      return std::pair{FloorOfMultiple(near[0], exact[0], k), FloorOfMultiple(near[1], exact[1], k)};
    });
  }

  int hatch(int x, int y, int luma, int r) {
    const int d = std::max(382 - p_.lighten - 2 * luma, 0);
    const int h = r + luma / 8;
    return stroke(x, y, d / 32, d / 12, [&](int k) {
      return std::pair{hatches_.dx[h][k], hatches_.dy[h][k]};
    });
  }

  const Raster& src_;
  Raster& dst_;
  const int w_, h_;
  const AngleTable& angles_ = AngleTable::instance();
  const HatchOffsets& hatches_ = Hatches();
  std::vector<std::uint8_t> grey_;
  SketchParams p_;
  int offset_ = 0, strips_ = 0, stripWidth_ = 0, y0_ = 0, rows_ = 0;
  std::vector<std::int16_t> luma_;
  std::vector<Grad16> grads_;
  std::vector<int> nonEdges_;
  std::vector<std::uint32_t> seeds_;
  std::vector<int> reaches_;
};

}  // namespace

void SobelSketch(const Raster& src, Raster& dst, RunContext& ctx) {
  PrepareStrokeDestination(src, dst);
  ctx.centerPanes();
  StrokeCanvas canvas(dst);  // the row-table bound
  const int h = src.height(), w = src.width();
  const bool threaded = WorthThreads(std::int64_t{w} * h);
  RandomGenerator& rng = ctx.rng();
  SketchBand band(src, dst);
  for (int y0 = 1, y1; y0 <= h - 2; y0 = y1 + 1) {
    y1 = std::min(h - 2, (y0 / kPumpRows + 1) * kPumpRows);
    rng.seed = band.draw(y0, y1, SketchParams(ctx.settings), rng.seed, threaded);
    for (int y = y0; y <= y1; ++y) ctx.progress(y * 100 / h, 99, 1, 1);
    if (y1 % kPumpRows == 0 && !ctx.preview) {
      ctx.pump();
      ctx.showPartial(dst);
      if (ctx.aborted()) return;
    }
  }
  ApplyFinishing(dst, dst, ctx);
}

}  // namespace ol
