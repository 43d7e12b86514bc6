#include "effects/sketch/gradient_strokes.h"

#include <omp.h>

#include <algorithm>
#include <cstdint>

#include "effects/sketch/angle_table.h"
#include "raster/finishing.h"
#include "raster/row_loops.h"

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

LuminanceWindow::LuminanceWindow(const Raster& src, int x0, int x1, int first)
    : src_(src), x0_(x0), x1_(x1), up_(x1 - x0), mid_(x1 - x0), down_(x1 - x0) {
  if (src.height() >= 3) load(first - 1, mid_), load(first, down_);
}

void LuminanceWindow::moveTo(int y) {
  up_.swap(mid_);
  mid_.swap(down_);
  load(y + 1, down_);
}

void LuminanceWindow::load(int y, std::vector<int>& out) const {
  const Bgr* row = src_.scanLine(y) + x0_;
  for (int x = 0; x < x1_ - x0_; ++x) out[x] = Luminance(row[x]);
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

// The strokes of rows y0..y1 that darken columns x0..x1 - 1: those of the
// edges within `reach` columns of them. A row's edges come before its
// strokes, so that the angle table's entries of the whole row are fetched
// while the strokes wait, not one by one as each stroke needs its entry.
void LayStrokes(const Raster& src, const StrokeCanvas& whole, int y0, int y1, int x0, int x1, int reach,
                int threshold, int strength, int length) {
  const AngleTable& angles = AngleTable::instance();
  const int e0 = std::max(1, x0 - reach), e1 = std::min(src.width() - 2, x1 - 1 + reach);
  if (e0 > e1) return;
  StrokeCanvas canvas = whole.columns(x0, x1);
  LuminanceWindow rows(src, e0 - 1, e1 + 2, y0);
  std::vector<RowEdge> edges;
  for (int y = y0; y <= y1; ++y) {
    rows.moveTo(y);
    edges.clear();
    for (int x = e0; x <= e1; ++x) {
      const Gradient g = Sobel(rows, x);
      if (!IsEdge(g, threshold)) continue;
      angles.prefetchNear(g.gx, g.gy);
      edges.push_back(RowEdge{x, g});
    }
    for (const RowEdge& e : edges) {
      const StrokeInk ink = GradientStrokeInk(e.g.m, strength, length);
      canvas.stroke(e.x, y, angles.nearTrigAt(e.g.gx, e.g.gy), angles.trigAt(e.g.gx, e.g.gy), ink.steps,
                    [base = ink.base](int k) { return base - k; });
    }
  }
}

}  // namespace

// Darkening saturates at 0 by amounts above 0, so strokes give the same
// bytes in any order: the threads share the columns, each laying the parts
// of the strokes that fall in its own. Between the rows that pump, the
// picture holds the strokes of the rows up to there, as it would row by row.
void DrawGradientStrokes(const Raster& src, Raster& dst, int threshold, int strength, int length,
                         RunContext& ctx) {
  PrepareStrokeDestination(src, dst);
  ctx.centerPanes();
  const StrokeCanvas canvas(dst);
  const int h = src.height(), w = src.width();
  // A stroke's step k darkens at most k columns away, with ink (m div 4) x
  // length div 50 - k above 0, m at most 255.
  const int reach = 63 * std::max(length, 0) / 50 + 1;
  const bool threaded = WorthThreads(std::int64_t{w} * h);
  for (int y0 = 1; y0 <= h - 2;) {
    const int y1 = std::min(h - 2, (y0 / 20 + 1) * 20);
#pragma omp parallel if (threaded)
    {
      const int n = omp_get_num_threads(), t = omp_get_thread_num();
      LayStrokes(src, canvas, y0, y1, int(std::int64_t{w} * t / n), int(std::int64_t{w} * (t + 1) / n), reach,
                 threshold, strength, length);
    }
    for (int y = y0; y <= y1 && !ctx.preview; ++y) {
      ctx.progress(y * 100 / h, 99, 1, 2);
      if (y % 20 == 0) {
        ctx.pump();
        ctx.showPartial(dst);
        if (ctx.aborted()) return;
      }
    }
    y0 = y1 + 1;
  }
  ApplyFinishing(dst, dst, ctx);
}

}  // namespace ol
