#include "effects/sketch/sobel_sketch.h"

#include "effects/sketch/angle_table.h"
#include "effects/sketch/gradient_strokes.h"
#include "raster/finishing.h"

namespace ol {

namespace {

struct SketchParams {
  int threshold, intensity, length, lighten;
  explicit SketchParams(const EffectSettings& s)
      : threshold(s.param(0)), intensity(s.param(1)), length(s.param(2)), lighten(s.param(3)) {}
};

void SketchRow(int y, const LuminanceWindow& rows, int width, const SketchParams& p, StrokeCanvas& canvas,
               RandomGenerator& rng) {
  const AngleTable& angles = AngleTable::instance();
  const int offset = (150 - p.intensity) / 4;
  const int* mid = rows.mid();
  for (int x = 1; x <= width - 2; ++x) {
    Gradient g = Sobel(rows, x);
    if (IsEdge(g, p.threshold)) {
      int base = p.length * g.m / 100 - offset;
      canvas.stroke(x, y, angles.cosAt(g.gx, g.gy), angles.sinAt(g.gx, g.gy), (g.m / 4) * p.length / 50,
                    [base](int k) { return base - k; });
      continue;
    }
    Hatch(canvas, x, y, mid[x], p.lighten, rng);
  }
}

}  // namespace

void SobelSketch(const Raster& src, Raster& dst, RunContext& ctx) {
  PrepareStrokeDestination(src, dst);
  ctx.centerPanes();
  StrokeCanvas canvas(dst);
  const int h = src.height(), w = src.width();
  LuminanceWindow rows(src);
  for (int y = 1; y <= h - 2; ++y) {
    rows.moveTo(y);
    SketchRow(y, rows, w, SketchParams(ctx.settings), canvas, ctx.rng());
    ctx.progress(y * 100 / h, 99, 1, 1);
    if (y % 20 == 0 && !ctx.preview) {
      ctx.pump();
      ctx.showPartial(dst);
      if (ctx.aborted()) return;
    }
  }
  ApplyFinishing(dst, dst, ctx);
}

}  // namespace ol
