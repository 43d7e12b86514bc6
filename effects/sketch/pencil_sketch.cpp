#include "effects/sketch/pencil_sketch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effects/sketch/pencil_walk.h"
#include "effects/sketch/soften_extremes.h"
#include "platform/arith.h"
#include "raster/finishing.h"
#include "raster/row_loops.h"
#include "raster/soften_sharpen.h"
#include "raster/window_tone.h"

namespace ol {

namespace {

constexpr int kRowsPerBlock = 1024;

struct StrokeParams {
  int threshold, intensity, colour, lighten, contrast;
  bool soften;
  explicit StrokeParams(const EffectSettings& s)
      : threshold(s.param(0)), intensity(s.param(1)), colour(s.param(2)), lighten(s.param(3)),
        contrast(s.param(4)), soften(s.SoftenEdges) {}
};

struct Gradients {
  int a, b;
};

int Distance(Bgr p, Bgr q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); }

// A against the left and upper-left neighbours, B against the upper and
// lower-left ones.
Gradients GradientsAt(const Bgr* up, const Bgr* mid, const Bgr* down, int x) {
  const Bgr c = mid[x];
  return {(Distance(c, mid[x - 1]) + Distance(c, up[x - 1])) / 4,
          (Distance(c, up[x]) + Distance(c, down[x - 1])) / 4};
}

int Luma(Bgr p) { return (3 * p.r + 6 * p.g + p.b) / 10; }

// The grey of every strip pixel.
class StripGreys {
 public:
  explicit StripGreys(const Raster& strip) : w_(strip.width()), h_(strip.height()), grey_(std::size_t(w_) * h_) {
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        const Bgr p = strip.at(x, y);
        grey_[std::size_t(y) * w_ + x] = std::uint8_t((p.b + p.r + p.g) / 3);
      }
  }
  int height() const { return h_; }
  int at(int x, int row) const {
    if (static_cast<unsigned>(x) >= static_cast<unsigned>(w_) || static_cast<unsigned>(row) >= unsigned(h_))
      raiseRange();
    return grey_[std::size_t(row) * w_ + x];
  }

 private:
  int w_, h_;
  std::vector<std::uint8_t> grey_;
};

void PeakRow(const Raster& src, int y, std::uint16_t* peaks) {
  const Bgr *up = src.scanLine(y - 1), *mid = src.scanLine(y), *down = src.scanLine(y + 1);
  for (int x = 1; x <= src.width() - 2; ++x) {
    const Gradients g = GradientsAt(up, mid, down, x);
    peaks[x] = std::uint16_t(std::max(g.a, g.b));
  }
}

Bgr EdgePixel(Bgr left, Gradients g, const StrokeParams& p) {
  const int base = 255 - 2 * p.intensity - g.a - g.b;
  const int vb = ClampByte(left.b + base), vg = ClampByte(left.g + base), vr = ClampByte(left.r + base);
  const int grey = (vr + vg + vb) * (100 - p.colour) / 3;
  return Bgr{std::uint8_t((grey + p.colour * vb) / 100), std::uint8_t((grey + p.colour * vg) / 100),
             std::uint8_t((grey + p.colour * vr) / 100)};
}

Bgr StrokePixel(Bgr c, Bgr left, std::uint16_t state, const StripGreys& strip, const StrokeParams& p) {
  const int l = Luma(c);
  const int t = strip.at(2 * l, state & 0xFF);
  const int qb = left.b / 10 * 10, qg = left.g / 10 * 10, qr = left.r / 10 * 10;
  const int grey = (qr + qg + qb) / 3;
  int off = l - t + 2 * (p.lighten - 127);
  if ((state & kWalkFlip) && !p.soften) off += l / 2;
  off += p.contrast * l / 64 - p.contrast;
  const int g = ClampByte(grey + off) * (100 - p.colour);
  return Bgr{std::uint8_t((ClampByte(qb + off) * p.colour + g) / 100),
             std::uint8_t((ClampByte(qg + off) * p.colour + g) / 100),
             std::uint8_t((ClampByte(qr + off) * p.colour + g) / 100)};
}

void SketchRow(const Raster& src, int y, const std::uint16_t* state, const StripGreys& strip,
               const StrokeParams& p, Bgr* out) {
  const Bgr *up = src.scanLine(y - 1), *mid = src.scanLine(y), *down = src.scanLine(y + 1);
  for (int x = 1; x <= src.width() - 2; ++x)
    out[x - 1] = state[x] == kWalkEdge ? EdgePixel(mid[x - 1], GradientsAt(up, mid, down, x), p)
                                   : StrokePixel(mid[x], mid[x - 1], state[x], strip, p);
}

// Rows first..last: gradient peaks in parallel, the random walk with the
// rows' bookkeeping in order, then the pixels in parallel. False at an
// abort, the rows before it drawn.
struct BlockScratch {
  std::vector<std::uint16_t> peaks, state;
  std::vector<StrokeParams> params;
};

bool SketchBlock(const Raster& src, Raster& dst, int first, int last, const StripGreys& strip, bool& flip,
                 BlockScratch& scratch, RunContext& ctx) {
  const int w = src.width(), h = src.height(), n = last - first + 1;
  const bool threaded = WorthThreads(std::int64_t{w} * n);
  std::vector<std::uint16_t>& peaks = scratch.peaks;
  std::vector<std::uint16_t>& state = scratch.state;
  std::vector<StrokeParams>& params = scratch.params;
  peaks.resize(std::size_t(w) * n), state.resize(std::size_t(w) * n), params.clear();
#pragma omp parallel for schedule(static) if (threaded)
  for (int i = 0; i < n; ++i) PeakRow(src, first + i, peaks.data() + std::size_t(i) * w);
  int done = 0;
  for (; done < n; ++done) {
    const int y = first + done;
    ctx.progress(y - 1, h - 3, 2, 3);
    if (!ctx.preview) {
      ctx.pump();
      if (ctx.aborted()) break;
    }
    params.emplace_back(ctx.settings);
    WalkRow(y, w, peaks.data() + std::size_t(done) * w, params.back().threshold, strip.height(), flip, ctx.rng(),
            state.data() + std::size_t(done) * w);
  }
#pragma omp parallel for schedule(static) if (threaded)
  for (int i = 0; i < done; ++i)
    SketchRow(src, first + i, state.data() + std::size_t(i) * w, strip, params[i], dst.scanLine(first + i - 1));
  return done == n;
}

}  // namespace

void PencilSketch(const Raster& src, Raster& dst, RunContext& ctx) {
  ctx.rng().seed = 1969;
  bool flip = false;
  ConstRowTable rows(src);
  if (src.width() > kRowPixels) raiseRange();
  dst.setSize(src.width(), src.height());
  dst.fill(kWhite);
  const StripGreys strip(ctx.store.pencilStrip());
  const int h = src.height();
  BlockScratch scratch;
  for (int first = 1; first <= h - 2; first += kRowsPerBlock)
    if (!SketchBlock(src, dst, first, std::min(h - 2, first + kRowsPerBlock - 1), strip, flip, scratch, ctx))
      return;
  if (ctx.settings.SoftenEdges) SoftenExtremes(dst);
  Sharpen(dst);
  IncreaseContrast(dst, 25, ctx);
  if (ctx.settings.Texture)
    LayPaperTexture(dst, ctx.store.paperTile, ctx.settings.textureStrength(), TilePeriod::Size);
}

}  // namespace ol
