#pragma once
// Huge shapes on a small Dst, kept instead of painted one by one: each
// spans most of the picture, so later ones paint over nearly all that an
// earlier one would paint. A pixel read meanwhile takes the colour of the
// last kept shape that covers it, and the kept shapes are painted at once
// from the last back, each only where none after it covers.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/canvas_fill.h"
#include "platform/raster.h"

namespace ol {

// Huge shapes are kept on pictures of at most this many pixels a side.
constexpr int kKeptShapesSide = 500;

inline bool KeepsHugeShapes(const Raster& dst) {
  return dst.width() <= kKeptShapesSide && dst.height() <= kKeptShapesSide;
}

// The pixels within the part of a picture that the shapes can reach that
// no shape painted so far covers, as bits a row.
class OpenPixels {
 public:
  void reset(int w, int h, Rect reach) {
    words_ = std::size_t(w) / 64 + 1, open_ = 0;
    bits_.assign(words_ * std::size_t(h), 0);
    if (reach.left >= reach.right || reach.top >= reach.bottom) return;
    const int x0 = reach.left, x1 = reach.right - 1;
    for (int y = reach.top; y < reach.bottom; ++y) {
      std::uint64_t* row = bits_.data() + std::size_t(y) * words_;
      for (int word = x0 >> 6; word <= x1 >> 6; ++word) row[word] = Mask(word, x0, x1);
    }
    open_ = std::int64_t{x1 - x0 + 1} * (reach.bottom - reach.top);
  }
  std::int64_t count() const { return open_; }
  // The rows from the first that holds an open pixel to the last, as a
  // band of the picture w wide; empty when none is open.
  Rect band(int w) const {
    const std::size_t rows = words_ ? bits_.size() / words_ : 0;
    auto open = [&](std::size_t y) {
      for (std::size_t i = 0; i < words_; ++i)
        if (bits_[y * words_ + i]) return true;
      return false;
    };
    std::size_t top = 0, bottom = rows;
    while (top < bottom && !open(top)) ++top;
    while (bottom > top && !open(bottom - 1)) --bottom;
    return Rect{0, int(top), w, int(bottom)};
  }
  // The last open pixel of x0..x1 in row y; x0 - 1 when none is open.
  int lastOpen(int y, int x0, int x1) const {
    const std::uint64_t* row = bits_.data() + std::size_t(y) * words_;
    for (int w = x1 >> 6; w >= x0 >> 6; --w)
      if (const std::uint64_t open = row[w] & Mask(w, x0, x1)) return w * 64 + 63 - __builtin_clzll(open);
    return x0 - 1;
  }
  // Calls paint(x, n) for runs of open pixels x..x + n - 1 that together
  // hold each open pixel of x0..x1 in row y once, and closes them.
  template <class Paint>
  void take(int y, int x0, int x1, Paint paint) {
    std::uint64_t* row = bits_.data() + std::size_t(y) * words_;
    for (int w = x0 >> 6; w <= x1 >> 6; ++w) {
      const std::uint64_t open = row[w] & Mask(w, x0, x1);
      row[w] &= ~open;
      open_ -= __builtin_popcountll(open);
      for (std::uint64_t left = open; left != 0;) {
        const int from = __builtin_ctzll(left);
        const std::uint64_t above = ~(left >> from);  // a run stops at the first clear bit
        const int n = above == 0 ? 64 - from : __builtin_ctzll(above);
        paint(w * 64 + from, n);
        left = n + from == 64 ? 0 : left & (~std::uint64_t{0} << (from + n));
      }
    }
  }
  std::vector<Point> list() const {
    std::vector<Point> open;
    for (std::size_t i = 0; i < bits_.size(); ++i)
      for (std::uint64_t w = bits_[i]; w != 0; w &= w - 1)
        open.push_back(Point{int(i % words_) * 64 + __builtin_ctzll(w), int(i / words_)});
    return open;
  }

 private:
  // The bits of columns x0..x1 in word w.
  static std::uint64_t Mask(int w, int x0, int x1) {
    const std::uint64_t from = w == x0 >> 6 ? ~std::uint64_t{0} << (x0 & 63) : ~std::uint64_t{0};
    return w == x1 >> 6 ? from & ~std::uint64_t{0} >> (63 - (x1 & 63)) : from;
  }

  std::size_t words_ = 0;
  std::int64_t open_ = 0;
  std::vector<std::uint64_t> bits_;
};

// Shape: bool covers(Point, Bgr& colour) const and
// void paintOpen(Raster&, OpenPixels&) const; none covers a pixel outside
// the reach given to paint().
template <class Shape>
class LaidShapes {
 public:
  void keep(Shape shape) { kept_.push_back(std::move(shape)); }

  // Whether a kept shape covers (x, y), and the colour of the last one.
  bool covers(int x, int y, Bgr& colour) const {
    for (auto it = kept_.rbegin(); it != kept_.rend(); ++it)
      if (it->covers(Point{x, y}, colour)) return true;
    return false;
  }

  // `reach`: the pixels that the shapes can cover. Once few are left open
  // they are looked up one by one.
  void paint(Raster& dst, Rect reach) {
    if (kept_.empty()) return;
    open_.reset(dst.width(), dst.height(), reach);
    auto it = kept_.rbegin();
    for (; it != kept_.rend() && open_.count() > kFewOpen; ++it) it->paintOpen(dst, open_);
    std::vector<Point> open = open_.list();
    for (; it != kept_.rend() && !open.empty(); ++it)
      std::erase_if(open, [&](Point p) {
        Bgr c;
        if (!it->covers(p, c)) return false;
        dst.scanLine(p.y)[p.x] = c;
        return true;
      });
    kept_.clear();
  }

 private:
  static constexpr int kFewOpen = 64;
  std::vector<Shape> kept_;
  OpenPixels open_;
};

}  // namespace ol
