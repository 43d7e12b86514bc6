#include "effects/paint/watercolour_expressive.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "effects/paint/colour_walk.h"
#include "effects/paint/oriented_strokes.h"
#include "effects/paint/partial_results.h"
#include "effects/sketch/gradient_strokes.h"
#include "platform/arith.h"
#include "raster/row_loops.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {
namespace {

constexpr int kExpressiveCode = 20;

struct WatercolourParams {
  int tolerance, edges, passes, brightness, grain;
  explicit WatercolourParams(const EffectSettings& s)
      : tolerance(s.param(0)),
        edges(s.param(1)),
        passes(s.param(2)),
        brightness(s.param(3)),
        grain(s.param(4)) {}
  bool underLayer() const { return edges > 10; }
};

// Faint edge strokes painted by the engine, for the multiply step.
void PaintUnderLayer(const Raster& src, Raster& under, const WatercolourParams& p, RunContext& ctx) {
  RunContext layer = PaneUntouched(ctx);
  Raster edges;
  DrawGradientStrokes(src, edges, 15, p.edges / 20 + 180, p.edges / 20 + 15, layer);
  IncreaseContrast(edges, 35, ctx);
  ctx.progress(100, 100, 2, 4);
  OrientedBrushStrokes(edges, under, 10, 100, 100, 2, layer);
  IncreaseContrast(under, 35, ctx);
}

// False when the run stopped on the abort flag. The walker holds the
// picture while it walks; Dst is brought up to date only where it is shown
// and at the end.
bool WalkColours(Raster& dst, const WatercolourParams& p, RunContext& ctx) {
  // The walk keeps one pixel off every edge: there is no walk on a picture
  // narrower or lower than 3 pixels.
  if (dst.width() < 3 || dst.height() < 3) return true;
  ColourWalker walker(dst, p.tolerance, p.passes);
  const bool shown = bool(ctx.paintPartial);
  const std::int64_t steps = std::int64_t{dst.width()} * dst.height();
  const Rect whole{0, 0, dst.width(), dst.height()};
  std::optional<PreviewProgress> preview;
  bool stored = false;  // whether Dst holds the walk as it stands
  for (int i = 0; i <= p.passes; ++i) {
    if (ctx.preview && p.passes > 0) {
      if (shown) {
        if (!stored) walker.store();
        if (!preview)
          preview.emplace(dst);
        else
          preview->copy(dst, whole);
        preview->line(200 / p.passes * i);
        preview->show(ctx);
      }
    } else {
      ctx.progress((p.passes + i) / 2, p.passes, 4, 4);
    }
    stored = false;
    if (!walker.walk(steps, ctx.rng(), ctx.flags.AbortRequested)) {
      walker.store();
      return false;
    }
    if (i >= 3 && !ctx.flags.ManualBrushMode) {
      const bool show = (ctx.preview && !ctx.flags.Processing) ||
                        (ctx.flags.Processing && dst.width() != 200 && dst.height() != 200);
      if (show && shown) {
        walker.store();
        stored = true;
        ctx.showPartial(dst);
      }
      ctx.pump();
    }
  }
  walker.store();
  return true;
}

// Each channel pushed 12 % away from its pixel's grey, over n pixels.
OL_ROW_KERNEL void PushFromGrey(std::uint8_t* __restrict px, std::int64_t n) {
#pragma omp simd
  for (std::int64_t k = 0; k < n; ++k) {
    std::uint8_t* q = px + 3 * k;
    const int g = (q[0] + q[1] + q[2]) / 3;
    auto push = [g](int c) { return ClampByte(c + (c - g) * 12 / 100); };
    const std::uint8_t b = push(q[0]), gr = push(q[1]), r = push(q[2]);
    q[0] = b, q[1] = gr, q[2] = r;
  }
}

void PushColours(Raster& dst) {
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{dst.width()} * dst.height()))
  for (int y = 0; y < dst.height(); ++y) PushFromGrey(RowBytes(dst, y), dst.width());
}

void MultiplyUnderLayer(Raster& dst, const Raster& under, int strength) {
  Bgr* p = dst.data();
  const Bgr* u = under.data();
  const std::int64_t n = std::int64_t{dst.width()} * dst.height();
#pragma omp parallel for schedule(static) if (WorthThreads(n))
  for (std::int64_t k = 0; k < n; ++k) {
    if (u[k].r > 253) continue;
    auto multiply = [strength](int c, int layer) {
      return std::uint8_t(((255 - strength) * c + strength * (c * layer / 255)) / 255);
    };
    p[k] = Bgr{multiply(p[k].b, u[k].b), multiply(p[k].g, u[k].g), multiply(p[k].r, u[k].r)};
  }
}

// Delta k added to the three channels of pixel k, for n pixels.
OL_ROW_KERNEL void AddGrain(std::uint8_t* __restrict px, const std::int16_t* __restrict delta, int n) {
#pragma omp simd
  for (int k = 0; k < n; ++k) {
    std::uint8_t* q = px + 3 * k;
    const int v = delta[k];
    q[0] = ClampByte(q[0] + v), q[1] = ClampByte(q[1] + v), q[2] = ClampByte(q[2] + v);
  }
}

// The paper table's grain, the same for the three channels of a pixel.
// Each channel's table position draws Random(1) twice, which is 0 but
// advances the generator: six draws per pixel.
void LayPaperGrain(Raster& dst, const PaintTextureTable& table, int strength, RandomGenerator& rng) {
  constexpr int kPeriodX = 1023, kPeriodY = 767;
  const int mean = table.mean();
  const int w = dst.width(), h = dst.height();
  // Only the part of the table that the picture reaches (a preview reaches
  // a 200 x 200 corner of it).
  const int tw = std::min(w, kPeriodX), th = std::min(h, kPeriodY);
  std::vector<std::int16_t> delta(std::size_t(tw) * th);
  for (int tx = 0; tx < tw; ++tx)  // the table runs down its columns
    for (int ty = 0; ty < th; ++ty)
      delta[std::size_t(ty) * tw + tx] = std::int16_t((mean - table.at(tx, ty)) * strength / 255);
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * h))
  for (int y = 0; y < h; ++y) {
    Bgr* row = dst.data() + std::size_t(y) * w;
    const std::int16_t* d = delta.data() + std::size_t(y % kPeriodY) * tw;
    for (int from = 0; from < w; from += kPeriodX)
      AddGrain(reinterpret_cast<std::uint8_t*>(row + from), d, std::min(kPeriodX, w - from));
  }
  SkipDraws(rng, 6 * std::uint64_t(w) * std::uint64_t(h));
}

}  // namespace

void SkipDraws(RandomGenerator& rng, std::uint64_t n) {
  std::uint32_t mul = 1, add = 0, stepMul = kSeedMul, stepAdd = kSeedAdd;
  for (; n != 0; n >>= 1) {
    if (n & 1) mul *= stepMul, add = add * stepMul + stepAdd;
    stepAdd = stepAdd * stepMul + stepAdd;
    stepMul *= stepMul;
  }
  rng.seed = rng.seed * mul + add;
}

void WatercolourPainting(const Raster& src, Raster& dst, RunContext& ctx) {
  const WatercolourParams p(ctx.settings);
  ctx.progress(0, 100, 1, 4);
  Raster under(src.width(), src.height());
  if (p.underLayer()) PaintUnderLayer(src, under, p, ctx);
  CopyRect(dst, Rect{0, 0, src.width(), src.height()}, src, Rect{0, 0, src.width(), src.height()});
  if (!WalkColours(dst, p, ctx)) {
    ctx.progress(101, 100, 4, 4);
    return;
  }
  ChangeBrightness(dst, (p.brightness - 127) / 3);
  PushColours(dst);
  IncreaseContrast(dst, 25, ctx);
  if (p.underLayer()) MultiplyUnderLayer(dst, under, p.edges);
  LayPaperGrain(dst, ctx.store.WatercolourTable, p.grain, ctx.rng());
  ctx.progress(101, 100, 4, 4);
  ctx.flags.Processing = false;
}

void ExpressivePainting(Raster& src, Raster& dst, RunContext& ctx) {
  ctx.flags.RunningEffect = kExpressiveCode;
  if (!ctx.preview) ctx.flags.Processing = true;
  const EffectSettings& s = ctx.settings;
  IncreaseContrast(src, s.param(3) / 5, ctx);
  const int size = s.param(0) / 4 + 15;
  const int count = s.param(2) * size * size / 256;
  OrientedBrushStrokes(src, dst, size, count, s.param(1) / 4 + 98, 1, ctx);
  if (ctx.aborted()) {
    ctx.progress(101, 100, 4, 4);
    return;
  }
  Sharpen(dst);
  if (s.param(4) > 0) OrientedBrushStrokes(src, dst, size * 100 / 185, count, s.param(4) / 3 + 25, 2, ctx);
  IncreaseContrast(dst, s.param(3) / 4, ctx);
  ctx.progress(101, 100, 4, 4);
}

}  // namespace ol
