/*
 * Paints in two stages: src is softened, desaturated and contrast-raised in place, with an abort
 * check after each step, then copied into dst for optional daubs, 2 x 2 block merges that
 * alternate between an even and an odd grid, and finishing. The generator is reseeded on each
 * call, so the daubs repeat from run to run.
 */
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
  // Example: p2 = 180 and a 1500 x 1500 drawing give 75 / 75 + 3000 / 750 = 5; a 600 x 300 dst
  // then gets 20 * 10 * 75 = 15000 daubs.
  const int maxSize = std::min((255 - p2) / 75 + (drawingWidth + drawingHeight) / 750, 8);
  const std::int64_t count = std::int64_t{dst.width() / 30} * (dst.height() / 30) * (255 - p2);
  for (std::int64_t k = 0; k < count; ++k) {
    const int w = rng.next(maxSize) + 1;
    const int h = rng.next(maxSize) + 2;
    const int x = rng.next(dst.width() - w - 1);
    const int y = rng.next(dst.height() - h - 1);
    const Bgr c = dst.row(y + h / 2)[x + w / 2];
    // Daubs taller than wide come out lighter and wider ones darker: w = 3, h = 5 lifts each
    // channel by 4.
    const int lift = 2 * (h - w);
    const Bgr colour{ClampByte(c.b + lift), ClampByte(c.g + lift), ClampByte(c.r + lift)};
    FillEllipse(dst, Rect{x, y, x + w, y + h}, colour);
  }
}

inline int Distance(const Bgr& p, const Bgr& a) {
  // Red counts double, so a red difference reaches the threshold at half the size of a green or
  // blue one.
  return std::max({2 * std::abs(p.r - a.r), std::abs(p.g - a.g), std::abs(p.b - a.b)});
}

// sum div n, plus 1 when sum mod n > n div 2, at most 255, for n = 2..4
// and sums of up to four channels.
class RoundedMeans {
 public:
  RoundedMeans() {
    for (int n = 2; n <= 4; ++n)
      for (int sum = 0; sum <= 4 * 255; ++sum)
        table_[n - 2][sum] = std::uint8_t(std::min(sum / n + (sum % n > n / 2 ? 1 : 0), 255));
  }
  // The sum must be 0..1020 and n 2..4; sum 7, n 2 gives 3, while sum 11, n 4 gives 3 because the
  // remainder 3 exceeds 2.
  std::uint8_t operator()(int sum, int n) const { return table_[n - 2][sum]; }

 private:
  std::uint8_t table_[3][4 * 255 + 1];
};

const RoundedMeans& Means() {
  static const RoundedMeans means;
  return means;
}

// One 2 x 2 block: B, C and D close enough to A take the mean with it.
inline void MergeBlock(Bgr& a, Bgr& b, Bgr& c, Bgr& d, int p1, const RoundedMeans& means) {
  // Brighter blocks merge more readily: p1 = 30 and a = (90, 90, 90) give 30 + 9 - 25 = 14.
  const int threshold = p1 + (a.r + a.g + a.b) / 30 - 25;
  const bool ab = Distance(b, a) < threshold, ac = Distance(c, a) < threshold, ad = Distance(d, a) < threshold;
  const int n = 1 + ab + ac + ad;
  if (n == 1) return;
  const int sb = a.b + ab * b.b + ac * c.b + ad * d.b;
  const int sg = a.g + ab * b.g + ac * c.g + ad * d.g;
  const int sr = a.r + ab * b.r + ac * c.r + ad * d.r;
  a = Bgr{means(sb, n), means(sg, n), means(sr, n)};
  if (ab) b = a;
  if (ac) c = a;
  if (ad) d = a;
}

// Blocks of one pass never overlap and read only their own pixels, so rows
// of blocks run in any order.
void MergePass(Raster& dst, int offset, int p1) {
  // One block is held back so the odd grid fits: a height of 10 gives 4 block rows, covering rows
  // 1..8 at offset 1.
  const int blockRows = dst.height() / 2 - 1, blockCols = dst.width() / 2 - 1;
  if (blockRows <= 0 || blockCols <= 0) return;
  if (dst.width() > kRowPixels) raiseRange();
  const RoundedMeans& means = Means();
#pragma omp parallel for schedule(dynamic, 32) if (WorthThreads(std::int64_t{dst.width()} * dst.height()))
  for (int j = 0; j < blockRows; ++j) {
    Bgr* r0 = dst.scanLine(2 * j + offset);
    Bgr* r1 = dst.scanLine(2 * j + offset + 1);
    for (int i = 0; i < blockCols; ++i) {
      const int x = 2 * i + offset;
      MergeBlock(r0[x], r0[x + 1], r1[x], r1[x + 1], p1, means);
    }
  }
}

// Rows and columns from 1 on: c - 127 + p4.
void ShiftBrightness(Raster& dst, int p4) {
  // p4 = 127 leaves the picture unchanged; row 0 and column 0 keep their colours.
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
  // There are mergePasses + 1 passes with offsets 0, 1, 0, ...; previews run them all without
  // pumping or checking for an abort.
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
