#include "platform/canvas_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ol {

namespace {

// The pixels of DrawLine from a toward b, end point left out, as row runs.
void AddLineRuns(Point a, Point b, std::vector<PixelRun>& runs) {
  int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y;
  PixelRun run{y, x, x};
  while (x != b.x || y != b.y) {
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
    if (x == b.x && y == b.y) break;
    if (y == run.y && (x == run.x1 + 1 || x == run.x0 - 1)) {
      run.x0 = std::min(run.x0, x), run.x1 = std::max(run.x1, x);
    } else {
      runs.push_back(run);
      run = PixelRun{y, x, x};
    }
  }
  runs.push_back(run);
}

// Interior runs of row y: between alternate crossings of the row with the
// edges, each edge taken half-open in y so a shared vertex counts once.
void AddInteriorRuns(std::span<const Point> v, int y, std::vector<long double>& xs,
                     std::vector<PixelRun>& runs) {
  xs.clear();
  const std::size_t n = v.size();
  for (std::size_t i = 0; i < n; ++i) {
    Point a = v[i], b = v[(i + 1) % n];
    if (a.y == b.y) continue;
    if (a.y > b.y) std::swap(a, b);
    if (y < a.y || y >= b.y) continue;
    xs.push_back(a.x + static_cast<long double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
  }
  std::sort(xs.begin(), xs.end());
  for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
    int x0 = static_cast<int>(ceill(xs[i])), x1 = static_cast<int>(floorl(xs[i + 1]));
    if (x0 <= x1) runs.push_back(PixelRun{y, x0, x1});
  }
}

// Runs of one row sorted by their left end; rows hold a handful.
void SortByLeftEnd(PixelRun* first, PixelRun* last) {
  for (PixelRun* i = first + 1; i < last; ++i)
    for (PixelRun* j = i; j > first && j[-1].x0 > j->x0; --j) std::swap(j[-1], *j);
}

// Sorts the runs of rows top..bottom by row (counting) and left end, clips
// them and merges those that touch, so every pixel appears once.
void MergeAndClip(std::vector<PixelRun>& runs, Rect clip, int top, int bottom) {
  const int first = std::max(top, clip.top), last = std::min(bottom, clip.bottom - 1);
  if (first > last) return runs.clear();
  std::vector<int> start(std::size_t(last - first) + 2, 0);
  for (const PixelRun& r : runs)
    if (r.y >= first && r.y <= last) ++start[std::size_t(r.y - first) + 1];
  for (std::size_t i = 1; i < start.size(); ++i) start[i] += start[i - 1];
  std::vector<PixelRun> byRow(std::size_t(start.back()));
  std::vector<int> next(start.begin(), start.end() - 1);
  for (const PixelRun& r : runs)
    if (r.y >= first && r.y <= last) byRow[std::size_t(next[std::size_t(r.y - first)]++)] = r;
  runs.clear();
  for (std::size_t row = 0; row + 1 < start.size(); ++row) {
    PixelRun* begin = byRow.data() + start[row];
    PixelRun* end = byRow.data() + start[row + 1];
    SortByLeftEnd(begin, end);
    for (const PixelRun* r = begin; r < end; ++r) {
      const PixelRun c{r->y, std::max(r->x0, clip.left), std::min(r->x1, clip.right - 1)};
      if (c.x0 > c.x1) continue;
      if (!runs.empty() && runs.back().y == c.y && c.x0 <= runs.back().x1 + 1)
        runs.back().x1 = std::max(runs.back().x1, c.x1);
      else
        runs.push_back(c);
    }
  }
}

}  // namespace

void PolygonRuns(std::span<const Point> vertices, Rect clip, std::vector<PixelRun>& runs) {
  runs.clear();
  if (vertices.empty()) return;
  const std::size_t n = vertices.size();
  int top = vertices[0].y, bottom = vertices[0].y;
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = vertices[i], b = vertices[(i + 1) % n];
    runs.push_back(PixelRun{a.y, a.x, a.x});
    if (a.x != b.x || a.y != b.y) AddLineRuns(a, b, runs);
    top = std::min(top, a.y), bottom = std::max(bottom, a.y);
  }
  std::vector<long double> xs;
  xs.reserve(n);
  for (int y = std::max(top, clip.top); y <= std::min(bottom, clip.bottom - 1); ++y)
    AddInteriorRuns(vertices, y, xs, runs);
  MergeAndClip(runs, clip, top, bottom);
}

void FillPolygon(Raster& dst, std::span<const Point> vertices, Bgr colour) {
  std::vector<PixelRun> runs;
  PolygonRuns(vertices, Rect{0, 0, dst.width(), dst.height()}, runs);
  for (const PixelRun& r : runs) std::fill(dst.scanLine(r.y) + r.x0, dst.scanLine(r.y) + r.x1 + 1, colour);
}

void FloodFillSurface(Raster& dst, int x, int y, Bgr surface, Bgr fill) {
  const int w = dst.width(), h = dst.height();
  if (x < 0 || y < 0 || x >= w || y >= h || surface == fill || dst.scanLine(y)[x] != surface) return;
  std::vector<Point> pending{{x, y}};
  while (!pending.empty()) {
    const Point p = pending.back();
    pending.pop_back();
    Bgr* row = dst.scanLine(p.y);
    if (row[p.x] != surface) continue;
    int left = p.x, right = p.x;
    while (left > 0 && row[left - 1] == surface) --left;
    while (right < w - 1 && row[right + 1] == surface) ++right;
    std::fill(row + left, row + right + 1, fill);
    for (int ny : {p.y - 1, p.y + 1}) {
      if (ny < 0 || ny >= h) continue;
      const Bgr* next = dst.scanLine(ny);
      for (int nx = left; nx <= right; ++nx)
        if (next[nx] == surface && (nx == left || next[nx - 1] != surface)) pending.push_back(Point{nx, ny});
    }
  }
}

}  // namespace ol
