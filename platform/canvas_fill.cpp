#include "platform/canvas_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ol {

namespace {

// floorl and ceill of a crossing, which lies within the int range.
inline int FloorOf(long double v) {
  const auto t = static_cast<std::int64_t>(v);
  return static_cast<int>(t > v ? t - 1 : t);
}
inline int CeilOf(long double v) {
  const auto t = static_cast<std::int64_t>(v);
  return static_cast<int>(t < v ? t + 1 : t);
}

struct Span {
  int x0, x1;
};

// The runs and edge crossings of each row from `first` to `last`, gathered
// before each row is sorted and merged. A row holds at most one pixel and
// one outline run per vertex and one crossing per edge.
class RowRuns {
 public:
  void reset(int first, int last, std::size_t vertices) {
    first_ = first, last_ = last, n_ = vertices;
    const std::size_t rows = std::size_t(last - first) + 1;
    spanCount_.assign(rows, 0), crossingCount_.assign(rows, 0);
    spans_.resize(rows * 3 * n_), crossings_.resize(rows * n_);
  }
  bool holds(int y) const { return y >= first_ && y <= last_; }
  void add(int y, int x0, int x1) {
    if (!holds(y)) return;
    const std::size_t row = std::size_t(y - first_);
    spans_[row * 3 * n_ + spanCount_[row]++] = Span{x0, x1};
  }
  void cross(int y, long double x) {
    const std::size_t row = std::size_t(y - first_);
    crossings_[row * n_ + crossingCount_[row]++] = x;
  }
  // Interior runs between alternate crossings, then the row's runs sorted,
  // clipped and merged so that each pixel appears once.
  void emit(Rect clip, std::vector<PixelRun>& runs) {
    for (int y = first_; y <= last_; ++y) {
      const std::size_t row = std::size_t(y - first_);
      long double* xs = crossings_.data() + row * n_;
      const int nx = crossingCount_[row];
      Sort(xs, xs + nx, [](long double a, long double b) { return a < b; });
      for (int i = 0; i + 1 < nx; i += 2) {
        const int x0 = CeilOf(xs[i]), x1 = FloorOf(xs[i + 1]);
        if (x0 <= x1) add(y, x0, x1);
      }
      Span* begin = spans_.data() + row * 3 * n_;
      Span* end = begin + spanCount_[row];
      Sort(begin, end, [](Span a, Span b) { return a.x0 < b.x0; });
      const std::size_t rowStart = runs.size();
      for (const Span* r = begin; r < end; ++r) {
        const PixelRun c{y, std::max(r->x0, clip.left), std::min(r->x1, clip.right - 1)};
        if (c.x0 > c.x1) continue;
        if (runs.size() > rowStart && c.x0 <= runs.back().x1 + 1)
          runs.back().x1 = std::max(runs.back().x1, c.x1);
        else
          runs.push_back(c);
      }
    }
  }

 private:
  // Insertion sort: rows hold a handful.
  template <class T, class Less>
  static void Sort(T* first, T* last, Less less) {
    for (T* i = first + 1; i < last; ++i)
      for (T* j = i; j > first && less(*j, j[-1]); --j) std::swap(j[-1], *j);
  }

  int first_ = 0, last_ = -1;
  std::size_t n_ = 0;
  std::vector<int> spanCount_, crossingCount_;
  std::vector<Span> spans_;
  std::vector<long double> crossings_;
};

// The pixels of DrawLine from a toward b, end point left out, as row runs:
// within a row the line moves one column a step.
void AddLineRuns(Point a, Point b, RowRuns& rows) {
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
    if (y == run.y) {
      run.x0 = std::min(run.x0, x), run.x1 = std::max(run.x1, x);
    } else {
      rows.add(run.y, run.x0, run.x1);
      run = PixelRun{y, x, x};
    }
  }
  rows.add(run.y, run.x0, run.x1);
}

// n pixels of one colour: the first few one by one, then copies of what is
// already filled, doubling.
void FillRun(Bgr* p, int n, Bgr colour) {
  int filled = std::min(n, 8);
  std::fill(p, p + filled, colour);
  for (; filled < n; filled *= 2)
    std::memcpy(p + filled, p, std::size_t(std::min(filled, n - filled)) * sizeof(Bgr));
}

// The crossings of an edge with each row it spans, half-open in y so that
// a shared vertex counts once.
void AddCrossings(Point a, Point b, RowRuns& rows, int first, int last) {
  if (a.y == b.y) return;
  if (a.y > b.y) std::swap(a, b);
  for (int y = std::max(a.y, first); y <= std::min(b.y - 1, last); ++y)
    rows.cross(y, a.x + static_cast<long double>(y - a.y) * (b.x - a.x) / (b.y - a.y));
}

}  // namespace

void PolygonRuns(std::span<const Point> vertices, Rect clip, std::vector<PixelRun>& runs) {
  runs.clear();
  if (vertices.empty()) return;
  const std::size_t n = vertices.size();
  int top = vertices[0].y, bottom = vertices[0].y;
  for (const Point& p : vertices) top = std::min(top, p.y), bottom = std::max(bottom, p.y);
  const int first = std::max(top, clip.top), last = std::min(bottom, clip.bottom - 1);
  if (first > last) return;
  thread_local RowRuns rows;
  rows.reset(first, last, n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = vertices[i], b = vertices[(i + 1) % n];
    if (a.x != b.x || a.y != b.y)
      AddLineRuns(a, b, rows);  // its first run holds the vertex
    else
      rows.add(a.y, a.x, a.x);
    AddCrossings(a, b, rows, first, last);
  }
  rows.emit(clip, runs);
}

void FillPolygon(Raster& dst, std::span<const Point> vertices, Bgr colour) {
  std::vector<PixelRun> runs;
  PolygonRuns(vertices, Rect{0, 0, dst.width(), dst.height()}, runs);
  for (const PixelRun& r : runs) FillRun(dst.scanLine(r.y) + r.x0, r.x1 - r.x0 + 1, colour);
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
