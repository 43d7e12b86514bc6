#include "effects/sketch/pencil_sketch5.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "effects/sketch/gradient_strokes.h"
#include "effects/sketch/pencil_tones.h"
#include "effects/sketch/sketch_paper.h"
#include "platform/arith.h"
#include "platform/pixel_memory.h"
#include "raster/equalize.h"
#include "raster/local_contrast.h"
#include "raster/row_loops.h"
#include "raster/tone.h"

namespace ol {

namespace {

struct Sketch5Params {
  int threshold, intensity, lighten, colour;
  explicit Sketch5Params(const EffectSettings& s)
      : threshold(s.param(0)), intensity(s.param(1)), lighten(s.param(3)), colour(s.param(4)) {}
};

int Darkness(Bgr p) { return 255 - (p.r + p.g + p.b) / 3; }

bool Threaded(const Raster& r) { return WorthThreads(std::int64_t{r.width()} * r.height()); }

// Points beyond an edge fall on the edge.
class ClampedDarkener {
 public:
  explicit ClampedDarkener(Raster& dst) : base_(dst.data()), w_(dst.width()), h_(dst.height()) {}
  void darken(int x, int y, int ink) {
    Bgr& p = base_[std::size_t(std::clamp(y, 0, h_ - 1)) * w_ + std::clamp(x, 0, w_ - 1)];
    p = Bgr{ClampByte(p.b - ink), ClampByte(p.g - ink), ClampByte(p.r - ink)};
  }

 private:
  Bgr* base_;
  int w_, h_;
};

// Pass 1's angles: -(r + 700) / 1000 for r = 0..99, the same turned by 1.8,
// and -0.65; a line has at most 7 steps.
constexpr int kLineSteps = 7, kTurned = 100, kSteep = 200, kLineAngles = 201;

struct LineOffsets {
  std::array<std::array<int, kLineSteps>, kLineAngles> dx, dy;
  LineOffsets() {
    for (int i = 0; i < kLineAngles; ++i) {
      double a = i == kSteep ? -0.65 : static_cast<double>(-static_cast<long double>(i % 100 + 700) / 1000.0L);
      if (i >= kTurned && i < kSteep) a = static_cast<double>(a + 1.8L);
      for (int k = 0; k < kLineSteps; ++k) {
        dx[i][k] = static_cast<int>(Floor(sinl(a) * k));
        dy[i][k] = static_cast<int>(Floor(cosl(a) * k));
      }
    }
  }
};

const LineOffsets& Lines() {
  static const LineOffsets offsets;
  return offsets;
}

// A line of steps + 1 points both ways from (x, y), one ink less each step
// but never below 1.
void RandomLine(ClampedDarkener& dst, int x, int y, int angle, int steps, int ink) {
  const LineOffsets& o = Lines();
  for (int k = 0; k <= steps; ++k) {
    if (--ink <= 0) ink = 1;
    dst.darken(x + o.dx[angle][k], y + o.dy[angle][k], ink);
    dst.darken(x - o.dx[angle][k], y - o.dy[angle][k], ink);
  }
}

// The two random lines of one pixel, drawing in the fixed order.
void RandomLines(ClampedDarkener& dst, int x, int y, int d, int lighten, RandomGenerator& rng) {
  const int n = d / 20 + 100;
  int angle = rng.next(100);
  if (rng.next(n) >= 95) angle += kTurned;
  int ink = d / 6 - rng.next(10) - lighten / 8;
  if (ink > 0 && rng.next(256 - d / 2) <= 150) RandomLine(dst, x, y, angle, rng.next(d / 35), ink);
  if (rng.next(n) >= 99) angle = kSteep;
  ink = d / 6 - rng.next(10) - lighten / 8;
  if (ink <= 0 || rng.next(256 - d / 2) > 150) return;
  RandomLine(dst, x, y, angle, rng.next(d / 35), ink);
}

constexpr int kRepaintRows = 200;

bool ShowsPartials(const RunContext& ctx) { return !ctx.preview && !ctx.flags.ManualBrushMode; }

// After a row of a line pass: every 200 rows pump, show and report;
// false once the abort flag is seen.
bool LinePassRowDone(int y, int total, int pass, const Raster& dst, RunContext& ctx) {
  if (y % kRepaintRows == 0) {
    ctx.pump();
    if (ShowsPartials(ctx)) ctx.showPartial(dst);
    ctx.progress(y, total, pass, 3);
  }
  return !ctx.aborted();
}

bool RandomLinePass(const Raster& c, Raster& dst, const Sketch5Params& p, RunContext& ctx) {
  ClampedDarkener darkener(dst);
  for (int y = 0; y < c.height(); ++y) {
    const Bgr* row = c.scanLine(y);
    for (int x = 0; x < c.width(); ++x) RandomLines(darkener, x, y, Darkness(row[x]), p.lighten, ctx.rng());
    if (!LinePassRowDone(y, c.height() - 1, 1, dst, ctx)) return false;
  }
  return true;
}

// The edge-stroke passes differ in how the gradient becomes an edge value
// and how the edge value becomes a number of steps.
struct EdgePass {
  int pass, edgeDivisor, stepDivisor;
  // How many rows a stroke reaches from its pixel: |GX| and |GY| are at
  // most 16 x 255 div 4.
  int reach() const { return 2 * (16 * 255 / 4) / edgeDivisor / stepDivisor + 1; }
};
constexpr EdgePass kOutline{2, 5, 12}, kAccent{3, 8, 14};

struct Scharr {
  int gx, gy;
};

// Per channel 3-10-3 gradients (left minus right, top minus bottom); the
// largest of the three, a quarter of it.
Scharr ColourScharr(const Bgr* up, const Bgr* mid, const Bgr* down, int x) {
  auto along = [&](auto channel) {
    const int gx = 3 * channel(up[x - 1]) + 10 * channel(mid[x - 1]) + 3 * channel(down[x - 1]) -
                   3 * channel(up[x + 1]) - 10 * channel(mid[x + 1]) - 3 * channel(down[x + 1]);
    const int gy = 3 * channel(up[x - 1]) + 10 * channel(up[x]) + 3 * channel(up[x + 1]) -
                   3 * channel(down[x - 1]) - 10 * channel(down[x]) - 3 * channel(down[x + 1]);
    return Scharr{gx, gy};
  };
  const Scharr r = along([](Bgr p) { return p.r; });
  const Scharr g = along([](Bgr p) { return p.g; });
  const Scharr b = along([](Bgr p) { return p.b; });
  return Scharr{std::max({r.gx, g.gx, b.gx}) / 4, std::max({r.gy, g.gy, b.gy}) / 4};
}

// Ink of the strokes, summed per pixel: darkening clamped at 0 is the same
// whatever order the strokes come in, so rows may run in parallel.
class InkSums {
 public:
  InkSums(int w, int h) : w_(w), h_(h), ink_(std::size_t(w) * h) {}
  void add(int x, int y, int ink) {
    std::atomic_ref<std::uint32_t> cell(ink_[std::size_t(std::clamp(y, 0, h_ - 1)) * w_ + std::clamp(x, 0, w_ - 1)]);
    cell.fetch_add(std::uint32_t(ink), std::memory_order_relaxed);
  }
  // Darkens rows first..last (clamped to the picture) by their sums and
  // clears those sums.
  void applyRows(Raster& dst, int first, int last) {
    first = std::max(first, 0), last = std::min(last, h_ - 1);
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w_} * (last - first + 1)))
    for (int y = first; y <= last; ++y) {
      Bgr* row = dst.scanLine(y);
      std::uint32_t* ink = ink_.data() + std::size_t(y) * w_;
      for (int x = 0; x < w_; ++x) {
        const int i = static_cast<int>(std::min<std::uint32_t>(ink[x], 255));
        row[x] = Bgr{ClampByte(row[x].b - i), ClampByte(row[x].g - i), ClampByte(row[x].r - i)};
        ink[x] = 0;
      }
    }
  }

 private:
  int w_, h_;
  std::vector<std::uint32_t, PixelAllocator<std::uint32_t>> ink_;
};

void EdgeStrokeRow(const Raster& c, int y, const EdgePass& pass, const Sketch5Params& p, InkSums& ink) {
  const Bgr *up = c.scanLine(y - 1), *mid = c.scanLine(y), *down = c.scanLine(y + 1);
  const int offset = (135 - p.intensity) / 8;
  for (int x = 1; x <= c.width() - 2; ++x) {
    const Scharr g = ColourScharr(up, mid, down, x);
    const int m = (std::abs(g.gx) + std::abs(g.gy)) / pass.edgeDivisor;
    if (m < p.threshold) continue;
    const double a = static_cast<double>(
        atan2l(static_cast<long double>(static_cast<float>(g.gx)), static_cast<long double>(static_cast<float>(g.gy))) +
        1.5707L);
    long double s, co;
    sincosl(a, &s, &co);  // one argument reduction, the values of sinl and cosl
    const float nearS = static_cast<float>(s), nearC = static_cast<float>(co);
    const int steps = m / pass.stepDivisor, d20 = Darkness(mid[x]) / 20;
    for (int k = 0; k <= steps; ++k) {
      const int i = std::max(1, std::min(255, d20 + (steps - k) / 8) - offset);
      const int dx = k ? FloorOfMultiple(nearS, s, k) : 0, dy = k ? FloorOfMultiple(nearC, co, k) : 0;
      ink.add(x + dx, y + dy, i);
      ink.add(x - dx, y - dy, i);
    }
  }
}

void EdgeStrokeRows(const Raster& c, int first, int last, const EdgePass& pass, const Sketch5Params& p,
                    InkSums& ink) {
#pragma omp parallel for schedule(dynamic, 16) if (Threaded(c))
  for (int y = first; y <= last; ++y) EdgeStrokeRow(c, y, pass, p, ink);
}

// The strokes of a run of rows go into the ink sums at once and then onto
// Dst: before each partial repaint, at an abort seen after row y (which
// keeps the strokes of rows 1..y only) and at the end.
bool EdgeStrokePass(const Raster& c, Raster& dst, const EdgePass& pass, const Sketch5Params& p, RunContext& ctx) {
  const int h = c.height(), w = c.width();
  InkSums ink(w, h);
  int drawn = 0;  // rows 1..drawn have their strokes on Dst
  auto drawUpTo = [&](int y) {
    if (w >= 3 && y > drawn) EdgeStrokeRows(c, drawn + 1, y, pass, p, ink);
    ink.applyRows(dst, drawn + 1 - pass.reach(), y + pass.reach());
    drawn = y;
  };
  for (int y = 1; y <= h - 2; ++y) {
    if (y % kRepaintRows == 0 && ShowsPartials(ctx)) drawUpTo(y);
    if (LinePassRowDone(y, h - 1, pass.pass, dst, ctx)) continue;
    drawUpTo(y);
    return false;
  }
  drawUpTo(h - 2);
  return true;
}

void ColourWash(const Raster& c, Raster& dst, int weight) {
#pragma omp parallel for schedule(static) if (Threaded(dst))
  for (int y = 0; y < dst.height(); ++y) {
    const Bgr* s = c.scanLine(y);
    Bgr* d = dst.scanLine(y);
    for (int x = 0; x < dst.width(); ++x) {
      auto wash = [weight](int sc, int dc) {
        const int a = (255 - sc) * (255 - dc) / 256;
        return std::uint8_t(((255 - weight) * dc + (255 - a) * weight) / 255);
      };
      d[x] = Bgr{wash(s[x].b, d[x].b), wash(s[x].g, d[x].g), wash(s[x].r, d[x].r)};
    }
  }
}

}  // namespace

void PencilToneShading(const Raster& src, Raster& dst, RunContext& ctx) {
  const int lighten = ctx.settings.param(3), blend = 2 * ctx.settings.param(2);
  ctx.rng().seed = 1969;
  dst.setSize(src.width(), src.height());
  const PencilTones tones(ctx.store);
#pragma omp parallel for schedule(static) if (Threaded(src))
  for (int y = 0; y < src.height(); ++y) {
    const Bgr* s = src.scanLine(y);
    Bgr* d = dst.scanLine(y);
    for (int x = 0; x < src.width(); ++x) {
      const int light = std::min(255, (2 * d[x].b + d[x].r + d[x].g) / 3);
      int t = (s[x].r + s[x].g + s[x].b) / 3 + lighten / 2 - 120;
      if (s[x].b >= s[x].r && s[x].b >= s[x].g) t -= ((s[x].b - s[x].r) + (s[x].b - s[x].g)) / 3;
      const Bgr tone = tones.at(std::clamp(t, 0, 255), x, y);
      auto layer = [light, blend](int dc, int pc) {
        const int q = ((255 - light) * dc + light * pc) / 255;
        return std::uint8_t(((255 - blend) * dc + blend * q) / 255);
      };
      d[x] = Bgr{layer(d[x].b, tone.b), layer(d[x].g, tone.g), layer(d[x].r, tone.r)};
    }
  }
}

void PencilSketch5(const Raster& src, Raster& dst, RunContext& ctx) {
  CheckColumnReach(src.width());
  const Sketch5Params p(ctx.settings);
  const Raster& c = src;  // only read, so the source itself serves as the copy
  dst.setSize(src.width(), src.height());
  dst.fill(kWhite);
  ctx.progress(0, src.height() - 1, 1, 3);
  ConstRowTable cRows(c);
  RowTable dstRows(dst);
  if (!RandomLinePass(c, dst, p, ctx)) return;
  if (!EdgeStrokePass(c, dst, kOutline, p, ctx)) return;
  PencilToneShading(src, dst, ctx);
  ColourWash(c, dst, p.colour);
  if (!EdgeStrokePass(c, dst, kAccent, p, ctx)) return;
  if (p.colour > 50) ChangeSaturation(dst, p.colour / 2, ctx);
  EnhanceLocalContrast(dst, dst, 15);
  if (p.colour > 50) EqualizeHistogram(dst, 0.2f);
  FinishOnWholeTile(dst, PencilToneTextureStrength(ctx.settings), ctx);
  ctx.progress(101, 100, 3, 3);
}

}  // namespace ol
