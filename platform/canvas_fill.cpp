#include "platform/canvas_fill.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace ol {

namespace {

// Where an edge crosses a row, exactly: floor + rest / d, 0 <= rest < d.
struct Crossing {
  std::int64_t floor;
  std::uint64_t rest, d;
  std::int64_t ceil() const { return floor + (rest != 0); }
};

// rest < d and d < 2^32, so the products fit.
inline bool Before(const Crossing& a, const Crossing& b) {
  return a.floor != b.floor ? a.floor < b.floor : a.rest * b.d < b.rest * a.d;
}

struct Span {
  int x0, x1;
};

// The runs and edge crossings of each row from `first` to `last`, gathered
// before each row is sorted and merged. A row holds at most one crossing
// per edge, and one vertex pixel, one outline run and half an interior run
// per vertex.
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
  void cross(int y, const Crossing& x) {
    const std::size_t row = std::size_t(y - first_);
    crossings_[row * n_ + crossingCount_[row]++] = x;
  }
  // Interior runs between alternate crossings, then the row's runs sorted,
  // clipped and merged so that each pixel appears once.
  void emit(Rect clip, std::vector<PixelRun>& runs) {
    for (int y = first_; y <= last_; ++y) {
      const std::size_t row = std::size_t(y - first_);
      Crossing* xs = crossings_.data() + row * n_;
      const int nx = crossingCount_[row];
      Sort(xs, xs + nx, Before);
      for (int i = 0; i + 1 < nx; i += 2) {
        const int x0 = int(xs[i].ceil()), x1 = int(xs[i + 1].floor);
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
  std::vector<Crossing> crossings_;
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
// a shared vertex counts once: x = a.x + (y - a.y) (b.x - a.x) / (b.y - a.y),
// stepped a row at a time in whole and remainder parts.
void AddCrossings(Point a, Point b, RowRuns& rows, int first, int last) {
  if (a.y == b.y) return;
  if (a.y > b.y) std::swap(a, b);
  const int from = std::max(a.y, first), to = std::min(b.y - 1, last);
  if (from > to) return;
  const std::int64_t d = std::int64_t{b.y} - a.y, dx = std::int64_t{b.x} - a.x;
  auto split = [d](__int128 n, std::int64_t& whole, std::int64_t& rest) {
    whole = std::int64_t(n / d), rest = std::int64_t(n % d);
    if (rest < 0) rest += d, --whole;
  };
  std::int64_t stepWhole, stepRest, whole, rest;
  split(dx, stepWhole, stepRest);
  split(__int128(std::int64_t{from} - a.y) * dx, whole, rest);
  whole += a.x;
  for (int y = from;; ++y) {
    rows.cross(y, Crossing{whole, std::uint64_t(rest), std::uint64_t(d)});
    if (y == to) return;
    whole += stepWhole, rest += stepRest;
    if (rest >= d) rest -= d, ++whole;
  }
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
