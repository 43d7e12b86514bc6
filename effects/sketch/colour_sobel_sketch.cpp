/*
 * Draws pencil strokes on a white destination, then colours them. ColourSobelSketch keeps three
 * rolling luminance rows and hands them to PencilRow, which hatches flat pixels or lays a stroke
 * along an edge's angle. The rows run one after another, because the black test reads strokes
 * already laid and decides which pixels draw random numbers. ColourStage then blends the drawing
 * with the source.
 */
#include "effects/sketch/colour_sobel_sketch.h"

#include "effects/sketch/angle_table.h"
#include "effects/sketch/gradient_strokes.h"
#include "raster/finishing.h"
#include "raster/row_loops.h"
#include "raster/tone.h"

namespace ol {

namespace {

struct PencilParams {
  int threshold, intensity, length, lighten;
  explicit PencilParams(const EffectSettings& s)
      : threshold(s.param(0)), intensity(s.param(1)), length(s.param(2)), lighten(s.param(3)) {}
};

void PencilRow(int y, const int* up, const int* mid, const int* down, const PencilParams& p, Raster& dst,
               StrokeCanvas& canvas, RandomGenerator& rng) {
  const AngleTable& angles = AngleTable::instance();
  // Example: intensity 50 gives offset 20. With m 100 and length 50, base is 30 and steps 25, so
  // the stroke's ends lose 30 down to 5.
  const int offset = (130 - p.intensity) / 4;
  const Bgr* drawn = dst.scanLine(y);
  constexpr int kAhead = 8;
  for (int x = 1; x <= dst.width() - 2; ++x) {
    // Fetches the table entry of the pixel eight columns on, but only while that column is still
    // interior.
    if (x + kAhead <= dst.width() - 2) {
      const Gradient ahead = Sobel(up, mid, down, x + kAhead);
      angles.prefetchNear(ahead.gx, ahead.gy);
    }
    if (drawn[x] == kBlack) continue;
    const Gradient g = Sobel(up, mid, down, x);
    if (!IsEdge(g, p.threshold)) {
      Hatch(canvas, x, y, mid[x], p.lighten, rng);
      continue;
    }
    const int base = (g.m / 2) * p.length / 50 - offset;
    canvas.stroke(x, y, angles.nearTrigAt(g.gx, g.gy), angles.trigAt(g.gx, g.gy), (g.m / 4) * p.length / 50,
                  [base](int k) { return base - k; });
  }
}

// Interior pixels: the product of drawing and source against the
// lightening (screen-like) blend, weighted by p5.
void ColourStage(const Raster& src, Raster& dst, int weight) {
  const int w = dst.width(), h = dst.height();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * h))
  for (int y = 1; y <= h - 2; ++y) {
    const Bgr* s = src.scanLine(y);
    Bgr* d = dst.scanLine(y);
    for (int x = 1; x <= w - 2; ++x) {
      auto blend = [weight](int sc, int dc) {
        // a is the product of the complements, and 255 - a is the screen-like lightening that
        // weight 0 gives alone. Weight 255 keeps only the product.
        const int a = (255 - sc) * (255 - dc) / 256;
        return ClampByte(((dc * sc) / 256 * weight + (255 - weight) * (255 - a)) / 256);
      };
      d[x] = Bgr{blend(s[x].b, d[x].b), blend(s[x].g, d[x].g), blend(s[x].r, d[x].r)};
    }
  }
}

}  // namespace

void ColourSobelSketch(const Raster& src, Raster& dst, RunContext& ctx) {
  PrepareStrokeDestination(src, dst);
  ctx.centerPanes();
  StrokeCanvas canvas(dst);
  const int h = src.height();
  std::vector<int> up, mid, down;
  if (h >= 3) LuminanceRow(src, 0, mid), LuminanceRow(src, 1, down);
  for (int y = 1; y <= h - 2; ++y) {
    // Rolls the rows: up takes row y-1, mid takes row y, and down is reloaded with row y+1.
    up.swap(mid);
    mid.swap(down);
    LuminanceRow(src, y + 1, down);
    PencilRow(y, up.data(), mid.data(), down.data(), PencilParams(ctx.settings), dst, canvas, ctx.rng());
    if (ctx.preview) continue;
    ctx.progress(y * 100 / h, 99, 1, 1);
    if (y % 20 == 0) {
      ctx.pump();
      ctx.showPartial(dst);
      if (ctx.aborted()) return;
    }
  }
  ColourStage(src, dst, ctx.settings.param(4));
  ChangeSaturation(dst, 25, ctx);
  ApplyFinishing(dst, dst, ctx);
}

}  // namespace ol
