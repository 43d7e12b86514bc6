#include "effects/sketch/pencil_sketch.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effects/sketch/pencil_walk.h"
#include "effects/sketch/soften_extremes.h"
#include "platform/arith.h"
#include "platform/pixel_memory.h"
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

// A value per pixel of a block of rows. A large picture's blocks are above
// what the C heap keeps between runs; the pixel pool keeps them instead of
// mapping and faulting them in anew on every run.
using BlockValues = std::vector<std::uint16_t, PixelAllocator<std::uint16_t>>;

// The walk of a block of rows: each row's states and the settings read
// as the row was walked.
struct WalkedBlock {
  int first = 0, rows = 0;
  BlockValues state;
  std::vector<StrokeParams> params;
};

// Rows first.. of the block whose peaks are given, with the rows'
// bookkeeping in order. False at an abort, the rows before it walked.
bool WalkBlock(int w, int h, int first, int rows, const std::uint16_t* peaks, const StripGreys& strip, bool& flip,
               WalkedBlock& out, RunContext& ctx) {
  out.first = first, out.rows = 0;
  out.state.resize(std::size_t(w) * rows), out.params.clear();
  for (; out.rows < rows; ++out.rows) {
    const int y = first + out.rows;
    ctx.progress(y - 1, h - 3, 2, 3);
    if (!ctx.preview) {
      ctx.pump();
      if (ctx.aborted()) return false;
    }
    out.params.emplace_back(ctx.settings);
    WalkRow(y, w, peaks + std::size_t(out.rows) * w, out.params.back().threshold, strip.height(), flip, ctx.rng(),
            out.state.data() + std::size_t(out.rows) * w);
  }
  return true;
}

// Blocks of rows go through three stages: gradient peaks, the random walk,
// which must run in order on this thread, and the pixels. While this thread
// walks a block, the others draw the pixels of the block before it and work
// out the peaks of the block after it. False at an abort, the rows walked
// before it drawn.
class SketchPipeline {
 public:
  SketchPipeline(const Raster& src, Raster& dst, const StripGreys& strip)
      : src_(src), dst_(dst), strip_(strip), w_(src.width()), h_(src.height()) {}

  bool run(RunContext& ctx) {
    if (h_ < 3) return true;
    bool flip = false;
    stage(nullptr, 1, sizedPeaks(0, 1), [] {});
    for (int k = 0;; ++k) {
      const int first = 1 + k * kRowsPerBlock, next = first + rowsFrom(first);
      const bool more = next <= h_ - 2;
      WalkedBlock& walked = walked_[k % 2];
      bool whole = true;
      stage(k > 0 ? &walked_[(k - 1) % 2] : nullptr, next, more ? sizedPeaks((k + 1) % 2, next) : nullptr, [&] {
        whole = WalkBlock(w_, h_, first, rowsFrom(first), peaks_[k % 2].data(), strip_, flip, walked, ctx);
      });
      if (!whole || !more) {
        stage(&walked, 0, nullptr, [] {});
        return whole;
      }
    }
  }

 private:
  int rowsFrom(int first) const { return std::min(h_ - 2, first + kRowsPerBlock - 1) - first + 1; }

  std::uint16_t* sizedPeaks(int slot, int first) {
    peaks_[slot].resize(std::size_t(w_) * rowsFrom(first));
    return peaks_[slot].data();
  }

  // This thread runs `walk` while the team draws the rows of `drawn` and
  // works out the peaks of the block from row peaksFirst into `peaks`
  // (none when null); then it joins in.
  template <class Walk>
  void stage(const WalkedBlock* drawn, int peaksFirst, std::uint16_t* peaks, Walk walk) {
    const int drawRows = drawn ? drawn->rows : 0, peakRows = peaks ? rowsFrom(peaksFirst) : 0;
#pragma omp parallel if (WorthThreads(std::int64_t{w_} * (drawRows + peakRows)))
    {
#pragma omp master
      walk();
#pragma omp for schedule(dynamic, 4)
      for (int i = 0; i < drawRows + peakRows; ++i) {
        if (i < drawRows) {
          const int y = drawn->first + i;
          SketchRow(src_, y, drawn->state.data() + std::size_t(i) * w_, strip_, drawn->params[i],
                    dst_.scanLine(y - 1));
        } else {
          PeakRow(src_, peaksFirst + i - drawRows, peaks + std::size_t(i - drawRows) * w_);
        }
      }
    }
  }

  const Raster& src_;
  Raster& dst_;
  const StripGreys& strip_;
  const int w_, h_;
  BlockValues peaks_[2];
  WalkedBlock walked_[2];
};

}  // namespace

void PencilSketch(const Raster& src, Raster& dst, RunContext& ctx) {
  ctx.rng().seed = 1969;
  ConstRowTable rows(src);
  if (src.width() > kRowPixels) raiseRange();
  dst.setSize(src.width(), src.height());
  dst.fill(kWhite);
  const StripGreys strip(ctx.store.pencilStrip());
  if (!SketchPipeline(src, dst, strip).run(ctx)) return;
  if (ctx.settings.SoftenEdges) SoftenExtremes(dst);
  Sharpen(dst);
  IncreaseContrast(dst, 25, ctx);
  if (ctx.settings.Texture)
    LayPaperTexture(dst, ctx.store.paperTile, ctx.settings.textureStrength(), TilePeriod::Size);
}

}  // namespace ol
