/*
 * Lays queued strokes onto a raster by splitting its width into column strips, which threads take
 * one at a time. Each strip walks every stroke in queue order and lays only the columns it owns.
 * Strips therefore never write the same bytes, and each pixel takes the strokes oldest first.
 */
#include "effects/paint/stroke_queue.h"

#include <omp.h>

#include <algorithm>

#include "effects/paint/stroke_blend.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

void FillPattern(std::vector<std::uint8_t>& bytes, Bgr c) {
  // Writes only whole b, g, r triples; a partial triple at the end is left as it was.
  for (std::size_t k = 0; k + 2 < bytes.size(); k += 3)
    bytes[k] = c.b, bytes[k + 1] = c.g, bytes[k + 2] = c.r;
}

// The stroke's part in columns x0 .. x1 - 1; paint and mark hold three
// bytes for each brush column.
void LayPart(Raster& dst, const BrushSet& brushes, const QueuedStroke& s, int x0, int x1,
             std::vector<std::uint8_t>& paint, std::vector<std::uint8_t>& mark) {
  const BrushShape& brush = brushes.shape[s.orientation];
  FillPattern(paint, s.paint);
  if (s.strong) FillPattern(mark, s.mark);
  for (int y = s.area.top; y < s.area.bottom; ++y) {
    const int j = y - s.top;
    const int a = std::max(x0, s.left + brush.extent[j].begin),
              e = std::min(x1, s.left + brush.extent[j].end);
    if (a >= e) continue;
    std::uint8_t* row = RowBytes(dst, y) + 3 * a;
    // Brush values are three bytes per brush column, and each brush row is brushes.size columns
    // long.
    const std::uint8_t* t = brush.byteValue.data() + 3 * (std::size_t(j) * brushes.size + a - s.left);
    if (s.strong)
      LayStrongStroke(row, t, paint.data(), mark.data(), 3 * (e - a), 240);
    else
      LayStroke(row, t, paint.data(), 3 * (e - a), kPaint);
  }
}

}  // namespace

void StrokeQueue::lay(Raster& dst, const BrushSet& brushes, bool threaded) {
  const int w = dst.width(), size = brushes.size;
  // Strips at least a brush wide, so a stroke falls in one or two.
  const int strips = threaded && strokes_.size() * size * size >= (1u << 16)
                         ? std::clamp(w / std::max(size, 1), 1, 4 * omp_get_max_threads())
                         : 1;
#pragma omp parallel for schedule(dynamic, 1) if (strips > 1)
  for (int strip = 0; strip < strips; ++strip) {
    const int x0 = int(std::int64_t{w} * strip / strips), x1 = int(std::int64_t{w} * (strip + 1) / strips);
    std::vector<std::uint8_t> paint(3 * std::size_t(size)), mark(paint.size());
    for (const QueuedStroke& s : strokes_)
      if (s.area.left < x1 && s.area.right > x0)
        LayPart(dst, brushes, s, std::max(x0, s.area.left), std::min(x1, s.area.right), paint, mark);
  }
  strokes_.clear();
}

}  // namespace ol
