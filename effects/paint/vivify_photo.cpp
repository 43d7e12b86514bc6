/*
 * Draws contours by comparing each pixel with its right and lower neighbours. A gradient weighted
 * toward dark pixels decides the result: pixels strong enough are darkened, and the rest keep
 * their colour plus an offset. The work runs in 400-column bands, each split over rows, and
 * progress is reported at every 20th column once its band is done. The last row and column have no
 * such neighbours, so they only take the offset.
 */
#include "effects/paint/vivify_photo.h"

#include <algorithm>
#include <cstdlib>

#include "platform/arith.h"
#include "raster/row_loops.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {
namespace {

// Columns done between two progress reports, and per band of the contour
// pass (a multiple of the reporting step).
constexpr int kReportEvery = 20;
constexpr int kBandColumns = 20 * kReportEvery;

struct ContourParams {
  int threshold, divisor, offset;
};

inline Bgr Flat(const Bgr& s, int offset) {
  return Bgr{ClampByte(s.b + offset), ClampByte(s.g + offset), ClampByte(s.r + offset)};
}

inline Bgr Contoured(const Bgr& s, const Bgr& right, const Bgr& below, const ContourParams& p) {
  const int e = std::abs(s.b - right.b) + std::abs(s.g - right.g) + std::abs(s.r - right.r) +
                std::abs(s.b - below.b) + std::abs(s.g - below.g) + std::abs(s.r - below.r);
  // Example: pixel grey 100, right neighbour grey 140, lower neighbour equal to the pixel,
  // param(1) 0. Then e = 120 and q = 156 x 30 / 256 = 18. A threshold of 10 darkens it with keep
  // 237, so 100 becomes 92.
  const int q = ((256 - (s.r + s.g + s.b) / 3) * (e / 4)) / p.divisor;
  if (q < p.threshold) return Flat(s, p.offset);
  const int keep = std::max(255 - q, 0);
  return Bgr{std::uint8_t(s.b * keep / 255), std::uint8_t(s.g * keep / 255), std::uint8_t(s.r * keep / 255)};
}

// Columns x0..x1-1 (at most W - 2) of rows 0..H-2. Every pixel reads only
// Src, so rows run in any order.
void ContourBand(const Raster& src, Raster& dst, int x0, int x1, const ContourParams& p) {
  const int rows = src.height() - 1;
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{x1 - x0} * rows))
  for (int y = 0; y < rows; ++y) {
    const Bgr* s = src.scanLine(y);
    const Bgr* below = src.scanLine(y + 1);
    Bgr* d = dst.scanLine(y);
    // x1 is at most W - 1 and y at most H - 2, so the right and lower reads stay inside Src.
    for (int x = x0; x < x1; ++x) d[x] = Contoured(s[x], s[x + 1], below[x], p);
  }
}

void FlatEdges(const Raster& src, Raster& dst, int offset) {
  const int w = src.width(), h = src.height();
  for (int y = 0; y < h; ++y) dst.row(y)[w - 1] = Flat(src.row(y)[w - 1], offset);
  for (int x = 0; x < w; ++x) dst.row(h - 1)[x] = Flat(src.row(h - 1)[x], offset);
}

}  // namespace

void VivifyPhoto(Raster& src, Raster& dst, RunContext& ctx) {
  const int w = src.width(), h = src.height();
  dst.setSize(w, h);
  dst.fill(kWhite);
  const bool paints = ctx.flags.Processing && !ctx.flags.ManualBrushMode;
  if (paints) ctx.showPartial(dst);
  if (w > kRowPixels || h > kTableRows) raiseRange();
  ctx.progress(0, w, 1, 1);
  if (ctx.settings.param(4) > 1) IncreaseContrast(src, ctx.settings.param(4) / 2, ctx);

  const ContourParams p{ctx.settings.param(0), 256 - ctx.settings.param(1), ctx.settings.param(3) - 127};
  for (int x0 = 0; x0 < w - 1; x0 += kBandColumns) {
    const int x1 = std::min(x0 + kBandColumns, w - 1);
    ContourBand(src, dst, x0, x1, p);
    for (int x = x0; x < x1; ++x)
      if (x % kReportEvery == 0) ctx.progress(x, w, 1, 1);
  }
  // The guard stops w - 1 and h - 1 from indexing an empty raster.
  if (w > 0 && h > 0) FlatEdges(src, dst, p.offset);

  // param(2) of 50 leaves saturation unchanged, 100 gives +100 and 0 gives -100.
  ChangeSaturation(dst, (ctx.settings.param(2) - 50) * 2, ctx);
  ctx.progress(100, 100, 1, 1);
  // The flags are read again here rather than taken from paints.
  if (ctx.flags.Processing && !ctx.flags.ManualBrushMode) ctx.showPartial(dst);
  ctx.flags.Processing = false;
}

}  // namespace ol
