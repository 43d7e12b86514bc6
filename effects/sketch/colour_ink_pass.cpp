/*
 * Flattens colours and inks edges in two stages that share the rasters A and B and a softened copy
 * C. The selective smoothing reads the boosted working copy A and writes B. B is then copied back
 * into A, so each pass smooths the last one's result, and C supplies the fallback colour.
 * Afterwards A is reset to C and softened again. Its edges are darkened into B, and every other
 * pixel of B from row 1 and column 1 on is shifted by the offset.
 */
#include "effects/sketch/colour_ink_pass.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/arith.h"
#include "raster/finishing.h"
#include "raster/row_loops.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {

namespace {

struct Sum3 {
  int b = 0, g = 0, r = 0;
  void add(Bgr p) { b += p.b, g += p.g, r += p.r; }
  void sub(Bgr p) { b -= p.b, g -= p.g, r -= p.r; }
  void add(const Sum3& o) { b += o.b, g += o.g, r += o.r; }
  void sub(const Sum3& o) { b -= o.b, g -= o.g, r -= o.r; }
};

bool Threaded(const Raster& r) { return WorthThreads(std::int64_t{r.width()} * r.height()); }

// Rows 2..H-2, columns 2..W-3: the mean of the 14 pixels around (the 5 x 3
// window without its centre) where A lies within the tolerance of it in
// every channel, else the softened source C.
void SmoothingPass(const Raster& a, const Raster& c, Raster& b, int tolerance) {
  const int w = a.width(), h = a.height();
  std::vector<Sum3> cols;
#pragma omp parallel for schedule(static) firstprivate(cols) if (Threaded(a))
  for (int y = 2; y <= h - 2; ++y) {
    const Bgr *up = a.scanLine(y - 1), *mid = a.scanLine(y), *down = a.scanLine(y + 1);
    const Bgr* soft = c.scanLine(y);
    Bgr* out = b.scanLine(y);
    cols.assign(w, Sum3{});
    // Column sums of the three rows. The vector is per thread (firstprivate) and reused across
    // that thread's rows, so it is reset for each row.
    for (int x = 0; x < w; ++x) cols[x].add(up[x]), cols[x].add(mid[x]), cols[x].add(down[x]);
    Sum3 window;
    for (int x = 0; x < 5 && x < w; ++x) window.add(cols[x]);
    // The window holds columns x-2..x+2 and slides by adding column x+3 and dropping x-2. The
    // slide is skipped once x+3 leaves the row, where the loop has no column left. Rows 0, 1 and
    // H-1 and the two outer columns on each side are never written.
    for (int x = 2; x <= w - 3; ++x) {
      Sum3 s = window;
      s.sub(mid[x]);
      const Bgr mean{std::uint8_t(s.b / 14), std::uint8_t(s.g / 14), std::uint8_t(s.r / 14)};
      const int d = std::max({std::abs(mean.r - mid[x].r), std::abs(mean.g - mid[x].g),
                              std::abs(mean.b - mid[x].b)});
      out[x] = d > tolerance ? soft[x] : mean;
      if (x + 3 < w) window.add(cols[x + 3]), window.sub(cols[x - 2]);
    }
  }
}

int ChannelDistance(Bgr p, Bgr q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); }

// From row 1 and column 1 on: edges (against the left or upper neighbour of
// the softened source A) become A at 98 per cent, the rest of B is offset.
void EdgesAndTone(const Raster& a, Raster& b, int threshold, int offset) {
#pragma omp parallel for schedule(static) if (Threaded(a))
  for (int y = 1; y < a.height(); ++y) {
    const Bgr *row = a.scanLine(y), *above = a.scanLine(y - 1);
    Bgr* out = b.scanLine(y);
    for (int x = 1; x < a.width(); ++x) {
      const Bgr p = row[x];
      if (ChannelDistance(row[x - 1], p) >= threshold || ChannelDistance(p, above[x]) >= threshold) {
        // Rounds down: 255 becomes 249.
        out[x] = Bgr{std::uint8_t(p.b * 98 / 100), std::uint8_t(p.g * 98 / 100), std::uint8_t(p.r * 98 / 100)};
      } else {
        Bgr& q = out[x];
        q = Bgr{ClampByte(q.b + offset), ClampByte(q.g + offset), ClampByte(q.r + offset)};
      }
    }
  }
}

}  // namespace

void ColourInkPass(Raster& a, Raster& b, RunContext& ctx) {
  ctx.rng().seed = 1969;
  Soften(a);
  const Raster c = a;
  // B starts as the once-softened picture, so the pixels SmoothingPass never writes keep it.
  b = a;
  Soften(a);
  ChangeSaturation(a, 15, ctx);
  ChangeSaturation(a, 15, ctx);
  IncreaseContrast(a, 100, ctx);
  ChangeBrightness(a, 25);
  const int passes = ctx.settings.param(2);
  // Runs passes + 1 times. An abort returns with B smoothed only by the passes already done.
  for (int i = 0; i <= passes; ++i) {
    if (!ctx.preview) {
      ctx.progress(i, passes, 1, 1);
      ctx.pump();
    }
    if (ctx.aborted()) return;
    SmoothingPass(a, c, b, ctx.settings.param(0) / 2);
    a = b;
  }
  a = c;
  Soften(a);
  // Example: param(1) 200 gives threshold 55, and param(3) 127 gives offset 0.
  EdgesAndTone(a, b, 255 - ctx.settings.param(1), ctx.settings.param(3) - 127);
  Soften(b);
  if (ctx.settings.Texture) LayPaperTexture(b, ctx.store.paperTile, ctx.settings.textureStrength());
}

}  // namespace ol
