#include "effects/sketch/gradient_strokes.h"

#include "effects/sketch/angle_table.h"
#include "raster/finishing.h"

namespace ol {

HatchOffsets::HatchOffsets() {
  for (int h = 0; h < kAngles; ++h)
    for (int k = 0; k < kSteps; ++k) {
      dx[h][k] = static_cast<int>(floorl(cosl(static_cast<long double>(h)) * k));
      dy[h][k] = static_cast<int>(floorl(sinl(static_cast<long double>(h)) * k));
    }
}

const HatchOffsets& Hatches() {
  static const HatchOffsets offsets;
  return offsets;
}

void LuminanceRow(const Raster& src, int y, std::vector<int>& out) {
  const Bgr* row = src.scanLine(y);
  out.resize(src.width());
  for (int x = 0; x < src.width(); ++x) out[x] = Luminance(row[x]);
}

LuminanceWindow::LuminanceWindow(const Raster& src) : src_(src) {
  if (src.height() >= 3) LuminanceRow(src, 0, mid_), LuminanceRow(src, 1, down_);
}

void LuminanceWindow::moveTo(int y) {
  up_.swap(mid_);
  mid_.swap(down_);
  LuminanceRow(src_, y + 1, down_);
}

StrokeCanvas::StrokeCanvas(Raster& dst) : base_(dst.data()), w_(dst.width()), h_(dst.height()) {
  RowTable rows(dst);  // the row-table bound
}

void PrepareStrokeDestination(const Raster& src, Raster& dst) {
  if (src.width() > kRowPixels) raiseRange();
  dst.setSize(src.width(), src.height());
  dst.fill(kWhite);
}

namespace {

struct RowEdge {
  int x;
  Gradient g;
};

// A row's edges before its strokes: the angle table's entries of the whole
// row are fetched while the strokes wait, not one by one as each stroke
// needs its entry.
void FindRowEdges(const LuminanceWindow& rows, int w, int threshold, const AngleTable& angles,
                  std::vector<RowEdge>& edges) {
  edges.clear();
  for (int x = 1; x <= w - 2; ++x) {
    const Gradient g = Sobel(rows, x);
    if (!IsEdge(g, threshold)) continue;
    angles.prefetchNear(g.gx, g.gy);
    edges.push_back(RowEdge{x, g});
  }
}

}  // namespace

void DrawGradientStrokes(const Raster& src, Raster& dst, int threshold, int strength, int length,
                         RunContext& ctx) {
  PrepareStrokeDestination(src, dst);
  ctx.centerPanes();
  StrokeCanvas canvas(dst);
  const AngleTable& angles = AngleTable::instance();
  const int h = src.height(), w = src.width();
  LuminanceWindow rows(src);
  std::vector<RowEdge> edges;
  for (int y = 1; y <= h - 2; ++y) {
    rows.moveTo(y);
    FindRowEdges(rows, w, threshold, angles, edges);
    for (const RowEdge& e : edges) {
      const StrokeInk ink = GradientStrokeInk(e.g.m, strength, length);
      canvas.stroke(e.x, y, angles.nearTrigAt(e.g.gx, e.g.gy), angles.trigAt(e.g.gx, e.g.gy), ink.steps,
                    [base = ink.base](int k) { return base - k; });
    }
    if (!ctx.preview) {
      ctx.progress(y * 100 / h, 99, 1, 2);
      if (y % 20 == 0) {
        ctx.pump();
        ctx.showPartial(dst);
        if (ctx.aborted()) return;
      }
    }
  }
  ApplyFinishing(dst, dst, ctx);
}

}  // namespace ol
