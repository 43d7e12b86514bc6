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

// The pixels and edge crossings of each row from `first` to `last` within
// the columns `left` to `right`, gathered before each row's interior is
// added between alternate crossings and its runs are read off. A row holds
// its pixels as bits, one word past its columns left clear, and at most one
// crossing per edge. Every polygon gathered must be emitted.
class RowRuns {
 public:
  void reset(int first, int last, int left, int right, std::size_t vertices) {
    first_ = first, last_ = last, left_ = left, right_ = right, n_ = vertices;
    words_ = std::size_t(right - left) / 64 + 2;
    const std::size_t rows = std::size_t(last - first) + 1;
    if (bits_.size() < rows * words_) bits_.resize(rows * words_);  // clear words, as emit leaves them
    crossingCount_.assign(rows, 0);
    if (crossings_.size() < rows * n_) crossings_.resize(rows * n_);  // written before they are read
  }
  bool holds(Point p) const { return p.y >= first_ && p.y <= last_ && p.x >= left_ && p.x <= right_; }
  std::uint64_t* bits(int y) { return bits_.data() + std::size_t(y - first_) * words_; }
  int column(int x) const { return x - left_; }
  std::size_t words() const { return words_; }
  // Pixel (x, y), unless clipped.
  void set(int x, int y) {
    const unsigned row = unsigned(y - first_), column = unsigned(x - left_);
    if (row > unsigned(last_ - first_) || column > unsigned(right_ - left_)) return;
    bits_[row * words_ + (column >> 6)] |= std::uint64_t{1} << (column & 63);
  }
  // Columns x0..x1 of row y, clipped.
  void addClipped(int y, int x0, int x1) {
    x0 = std::max(x0, left_), x1 = std::min(x1, right_);
    if (y >= first_ && y <= last_ && x0 <= x1) add(y, x0, x1);
  }
  // Rows y0..y1 of column x, clipped.
  void setColumn(int x, int y0, int y1) {
    const unsigned column = unsigned(x - left_);
    if (column > unsigned(right_ - left_)) return;
    y0 = std::max(y0, first_), y1 = std::min(y1, last_);
    const std::uint64_t bit = std::uint64_t{1} << (column & 63);
    std::uint64_t* word = bits_.data() + std::size_t(y0 - first_) * words_ + (column >> 6);
    for (int y = y0; y <= y1; ++y, word += words_) *word |= bit;
  }
  // Columns x0..x1 of row y, within the rows and columns.
  void add(int y, int x0, int x1) {
    std::uint64_t* row = bits_.data() + std::size_t(y - first_) * words_;
    const int a = x0 - left_, b = x1 - left_;
    const int wa = a >> 6, wb = b >> 6;
    const std::uint64_t from = ~std::uint64_t{0} << (a & 63), to = ~std::uint64_t{0} >> (63 - (b & 63));
    if (wa == wb) {
      row[wa] |= from & to;
      return;
    }
    row[wa] |= from;
    for (int w = wa + 1; w < wb; ++w) row[w] = ~std::uint64_t{0};
    row[wb] |= to;
  }
  void cross(int y, const Crossing& x) {
    const std::size_t row = std::size_t(y - first_);
    crossings_[row * n_ + crossingCount_[row]++] = x;
  }
  // Interior runs between alternate crossings, then each row's runs.
  void emit(std::vector<PixelRun>& runs) {
    for (int y = first_; y <= last_; ++y) {
      const std::size_t row = std::size_t(y - first_);
      Crossing* xs = crossings_.data() + row * n_;
      const int nx = crossingCount_[row];
      if (nx == 2) {
        if (Before(xs[1], xs[0])) std::swap(xs[0], xs[1]);
      } else {
        Sort(xs, xs + nx, Before);
      }
      for (int i = 0; i + 1 < nx; i += 2) {
        const std::int64_t x0 = std::max<std::int64_t>(xs[i].ceil(), left_);
        const std::int64_t x1 = std::min<std::int64_t>(xs[i + 1].floor, right_);
        if (x0 <= x1) add(y, int(x0), int(x1));
      }
      readRow(y, runs);
    }
  }

 private:
  // Runs of set bits: the next set bit, then the next clear one, which the
  // clear word past the columns always provides. The words read are
  // cleared for the next polygon.
  void readRow(int y, std::vector<PixelRun>& runs) {
    std::uint64_t* row = bits_.data() + std::size_t(y - first_) * words_;
    std::size_t i = 0;
    std::uint64_t w = std::exchange(row[0], 0);
    for (;;) {
      while (w == 0) {
        if (++i == words_) return;
        w = std::exchange(row[i], 0);
      }
      const int start = int(i * 64) + __builtin_ctzll(w);
      std::uint64_t gaps = ~w & (~std::uint64_t{0} << (start & 63));
      while (gaps == 0) w = std::exchange(row[++i], 0), gaps = ~w;
      const int end = int(i * 64) + __builtin_ctzll(gaps);
      runs.push_back(PixelRun{y, left_ + start, left_ + end - 1});
      w &= ~std::uint64_t{0} << (end & 63);
    }
  }

  // Insertion sort: rows hold a handful.
  template <class T, class Less>
  static void Sort(T* first, T* last, Less less) {
    for (T* i = first + 1; i < last; ++i)
      for (T* j = i; j > first && less(*j, j[-1]); --j) std::swap(j[-1], *j);
  }

  int first_ = 0, last_ = -1, left_ = 0, right_ = -1;
  std::size_t n_ = 0, words_ = 0;
  std::vector<std::uint64_t> bits_;
  std::vector<int> crossingCount_;
  std::vector<Crossing> crossings_;
};

// The pixels of DrawLine from a toward b, end point left out; a row or a
// column at once where the line runs along one.
void AddLinePixels(Point a, Point b, RowRuns& rows) {
  if (a.y == b.y) {
    rows.addClipped(a.y, a.x < b.x ? a.x : b.x + 1, a.x < b.x ? b.x - 1 : a.x);
    return;
  }
  if (a.x == b.x) {
    rows.setColumn(a.x, a.y < b.y ? a.y : b.y + 1, a.y < b.y ? b.y - 1 : a.y);
    return;
  }
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  int x = a.x, y = a.y;
  if (rows.holds(a) && rows.holds(b)) {  // and so every pixel between them
    // Each step moves along the longer side: the error term stays at or
    // above dy / 2 when dx >= -dy, and at or below dx / 2 otherwise. So
    // the line takes as many steps as that side is long.
    std::uint64_t* row = rows.bits(a.y);
    const std::ptrdiff_t down = sy * std::ptrdiff_t(rows.words());
    int column = rows.column(a.x);
    auto set = [&] { row[column >> 6] |= std::uint64_t{1} << (column & 63); };
    if (dx >= -dy) {
      for (int n = dx; n > 0; --n) {
        set();
        const bool across = 2 * err <= dx;
        err += dy, column += sx;
        if (across) err += dx, row += down;
      }
    } else {
      for (int n = -dy; n > 0; --n) {
        set();
        const bool across = 2 * err >= dy;
        err += dx, row += down;
        if (across) err += dy, column += sx;
      }
    }
    return;
  }
  for (;;) {
    rows.set(x, y);
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
    if (x == b.x && y == b.y) return;
  }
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
    if (n == __int128(std::int64_t(n)))  // the 64-bit division where it fits
      whole = std::int64_t(n) / d, rest = std::int64_t(n) % d;
    else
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

// Whether DrawLine from a toward b, end point left out, sets `p`: its
// pixels lie less than one step off the line across its longer side, and
// those near `p` are found by walking the line.
bool LineCovers(Point a, Point b, Point p) {
  if (p.x < std::min(a.x, b.x) || p.x > std::max(a.x, b.x) || p.y < std::min(a.y, b.y) ||
      p.y > std::max(a.y, b.y) || (p.x == b.x && p.y == b.y))
    return false;
  const std::int64_t ux = std::int64_t{b.x} - a.x, uy = std::int64_t{b.y} - a.y;
  const std::int64_t across = ux * (std::int64_t{p.y} - a.y) - uy * (std::int64_t{p.x} - a.x);
  if (std::abs(across) > std::max(std::abs(ux), std::abs(uy))) return false;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy, x = a.x, y = a.y;
  for (;;) {
    if (x == p.x && y == p.y) return true;
    const int e2 = 2 * err;
    if (e2 >= dy) err += dy, x += sx;
    if (e2 <= dx) err += dx, y += sy;
    if (x == b.x && y == b.y) return false;
  }
}

}  // namespace

// On the outline, or inside: an odd number of the row's crossings lie left
// of the pixel, or one lies on it (the runs between alternate crossings
// are closed).
bool PolygonCovers(std::span<const Point> vertices, Point p) {
  const std::size_t n = vertices.size();
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = vertices[i], b = vertices[(i + 1) % n];
    if (a.x == b.x && a.y == b.y ? a.x == p.x && a.y == p.y : LineCovers(a, b, p)) return true;
  }
  bool inside = false;
  for (std::size_t i = 0; i < n; ++i) {
    Point a = vertices[i], b = vertices[(i + 1) % n];
    if (a.y > b.y) std::swap(a, b);
    if (p.y < a.y || p.y >= b.y) continue;
    const __int128 along = __int128(std::int64_t{p.y} - a.y) * (std::int64_t{b.x} - a.x);
    const __int128 left = __int128(std::int64_t{p.x} - a.x) * (std::int64_t{b.y} - a.y);
    if (along == left) return true;
    if (along < left) inside = !inside;
  }
  return inside;
}

void PolygonRuns(std::span<const Point> vertices, Rect clip, std::vector<PixelRun>& runs) {
  runs.clear();
  if (vertices.empty()) return;
  const std::size_t n = vertices.size();
  int top = vertices[0].y, bottom = vertices[0].y, left = vertices[0].x, right = vertices[0].x;
  for (const Point& p : vertices)
    top = std::min(top, p.y), bottom = std::max(bottom, p.y), left = std::min(left, p.x),
    right = std::max(right, p.x);
  const int first = std::max(top, clip.top), last = std::min(bottom, clip.bottom - 1);
  const int from = std::max(left, clip.left), to = std::min(right, clip.right - 1);
  if (first > last || from > to) return;
  thread_local RowRuns rows;
  rows.reset(first, last, from, to, n);
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = vertices[i], b = vertices[(i + 1) % n];
    if (a.x != b.x || a.y != b.y)
      AddLinePixels(a, b, rows);  // its first pixel is the vertex
    else
      rows.set(a.x, a.y);
    AddCrossings(a, b, rows, first, last);
  }
  rows.emit(runs);
}

// 32 pixels at a time, copied from a row of them.
void FillRuns(Raster& dst, std::span<const PixelRun> runs, Bgr colour) {
  Bgr pattern[32];
  std::fill(std::begin(pattern), std::end(pattern), colour);
  for (const PixelRun& r : runs) {
    Bgr* p = dst.scanLine(r.y) + r.x0;
    int n = r.x1 - r.x0 + 1;
    for (; n >= 32; n -= 32, p += 32) std::memcpy(p, pattern, sizeof pattern);
    std::memcpy(p, pattern, std::size_t(n) * sizeof(Bgr));
  }
}

void FillPolygon(Raster& dst, std::span<const Point> vertices, Bgr colour) {
  thread_local std::vector<PixelRun> runs;
  PolygonRuns(vertices, Rect{0, 0, dst.width(), dst.height()}, runs);
  FillRuns(dst, runs, colour);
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
