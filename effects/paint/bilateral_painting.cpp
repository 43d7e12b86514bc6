#include "effects/paint/bilateral_painting.h"

#include <algorithm>
#include <cstdlib>

#include "platform/arith.h"
#include "platform/canvas_ellipse.h"
#include "raster/finishing.h"
#include "raster/row_loops.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {
namespace {

constexpr std::uint32_t kSeed = 1969;

// Full renders pump between the preparation steps; both modes stop at an abort.
bool StepAborted(RunContext& ctx) {
  if (!ctx.preview) ctx.pump();
  return ctx.aborted();
}

void LayDaubs(Raster& dst, int p2, int drawingWidth, int drawingHeight, RandomGenerator& rng) {
  const int maxSize = std::min((255 - p2) / 75 + (drawingWidth + drawingHeight) / 750, 8);
  const std::int64_t count = std::int64_t{dst.width() / 30} * (dst.height() / 30) * (255 - p2);
  for (std::int64_t k = 0; k < count; ++k) {
    const int w = rng.next(maxSize) + 1;
    const int h = rng.next(maxSize) + 2;
    const int x = rng.next(dst.width() - w - 1);
    const int y = rng.next(dst.height() - h - 1);
    const Bgr c = dst.row(y + h / 2)[x + w / 2];
    const int lift = 2 * (h - w);
    const Bgr colour{ClampByte(c.b + lift), ClampByte(c.g + lift), ClampByte(c.r + lift)};
    FillEllipse(dst, Rect{x, y, x + w, y + h}, colour);
  }
}

inline int Distance(const Bgr& p, const Bgr& a) {
  return std::max({2 * std::abs(p.r - a.r), std::abs(p.g - a.g), std::abs(p.b - a.b)});
}

inline std::uint8_t RoundedMean(int sum, int n) {
  const int mean = sum / n + (sum % n > n / 2 ? 1 : 0);
  return std::uint8_t(std::min(mean, 255));
}

// One 2 x 2 block: B, C and D close enough to A take the mean with it.
inline void MergeBlock(Bgr& a, Bgr& b, Bgr& c, Bgr& d, int p1) {
  const int threshold = p1 + (a.r + a.g + a.b) / 30 - 25;
  Bgr* members[3] = {&b, &c, &d};
  bool accepted[3];
  int n = 1, sb = a.b, sg = a.g, sr = a.r;
  for (int k = 0; k < 3; ++k) {
    const Bgr& p = *members[k];
    accepted[k] = Distance(p, a) < threshold;
    if (accepted[k]) ++n, sb += p.b, sg += p.g, sr += p.r;
  }
  if (n == 1) return;
  a = Bgr{RoundedMean(sb, n), RoundedMean(sg, n), RoundedMean(sr, n)};
  for (int k = 0; k < 3; ++k)
    if (accepted[k]) *members[k] = a;
}

// Blocks of one pass never overlap and read only their own pixels, so rows
// of blocks run in any order.
void MergePass(Raster& dst, int offset, int p1) {
  const int blockRows = dst.height() / 2 - 1, blockCols = dst.width() / 2 - 1;
  if (blockRows <= 0 || blockCols <= 0) return;
  if (dst.width() > kRowPixels) raiseRange();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{dst.width()} * dst.height()))
  for (int j = 0; j < blockRows; ++j) {
    Bgr* r0 = dst.scanLine(2 * j + offset);
    Bgr* r1 = dst.scanLine(2 * j + offset + 1);
    for (int i = 0; i < blockCols; ++i) {
      const int x = 2 * i + offset;
      MergeBlock(r0[x], r0[x + 1], r1[x], r1[x + 1], p1);
    }
  }
}

// Rows and columns from 1 on: c - 127 + p4.
void ShiftBrightness(Raster& dst, int p4) {
  const int delta = p4 - 127, w = dst.width();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * dst.height()))
  for (int y = 1; y < dst.height(); ++y) {
    Bgr* row = dst.scanLine(y);
    for (int x = 1; x < w; ++x)
      row[x] = Bgr{ClampByte(row[x].b + delta), ClampByte(row[x].g + delta), ClampByte(row[x].r + delta)};
  }
}

}  // namespace

void BilateralPainting(Raster& src, Raster& dst, int pass, int passes, int drawingWidth, int drawingHeight,
                       RunContext& ctx) {
  ctx.rng().seed = kSeed;
  dst.setSize(src.width(), src.height());
  dst.fill(kWhite);
  Soften(src);
  ChangeSaturation(src, 15, ctx);
  if (StepAborted(ctx)) return;
  IncreaseContrast(src, 25, ctx);
  if (StepAborted(ctx)) return;
  dst = src;
  if (ctx.settings.EffectIndex == 5) LayDaubs(dst, ctx.settings.param(1), drawingWidth, drawingHeight, ctx.rng());

  const int mergePasses = ctx.settings.param(2);
  for (int k = 0; k <= mergePasses; ++k) {
    if (!ctx.preview) {
      ctx.progress(k, mergePasses, pass, passes);
      ctx.pump();
      if (ctx.aborted()) return;
    }
    MergePass(dst, k % 2, ctx.settings.param(0));
  }
  ShiftBrightness(dst, ctx.settings.param(3));
  if (ctx.settings.SoftenEdges) Soften(dst);
  for (int k = 0; k < 3; ++k) Sharpen(dst);
  if (ctx.settings.Texture) LayPaperTexture(dst, ctx.store.paperTile, ctx.settings.textureStrength());
}

}  // namespace ol
