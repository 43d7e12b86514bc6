#pragma once
// Rows rewritten in place, each reading the row above already rewritten and
// the row below not yet: rows go round the threads, each following the one
// above it a few columns behind, which gives the bytes of the plain order.
#include <omp.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>

#include "raster/row_loops.h"

namespace ol {

// How far each row is done: its columns below the count are rewritten.
// Row 0 starts done.
class RowFront {
 public:
  RowFront(int rows, int width) : width_(width), done_(new std::atomic<int>[rows]) {
    for (int y = 0; y < rows; ++y) done_[y].store(y == 0 ? width : 0, std::memory_order_relaxed);
  }
  void waitFor(int y, int column) const {
    for (int spins = 0;; ++spins) {
      const int done = done_[y].load(std::memory_order_acquire);
      if (done >= column) return;
      if (spins >= 100) done_[y].wait(done, std::memory_order_acquire);  // sleeps on a busy machine
    }
  }
  void reach(int y, int column) {
    done_[y].store(column, std::memory_order_release);
    done_[y].notify_all();
  }
  int width() const { return width_; }

 private:
  int width_;
  std::unique_ptr<std::atomic<int>[]> done_;
};

// Calls span(y, x0, x1) for columns x0..x1-1 of rows 1..h-2, columns 1..w-2,
// of a picture rewritten in place by its 3 x 3 neighbourhoods, with the
// bytes of rows outer, columns inner: row y may rewrite column x once the
// row above is done past x + 1, and reads the row below as it was, which
// that row's own wait keeps so.
template <class Span>
void InPlaceRowsInOrder(int w, int h, Span span) {
  constexpr int kChunk = 256;  // columns a row takes between looks at the row above
  if (w < 3 || h < 3) return;
  if (!WorthThreads(std::int64_t{w} * h)) {
    for (int y = 1; y <= h - 2; ++y) span(y, 1, w - 1);
    return;
  }
  RowFront front(h, w);
#pragma omp parallel
  {
    const int t = omp_get_thread_num(), threads = omp_get_num_threads();
    for (int y = 1 + t; y <= h - 2; y += threads) {
      for (int x0 = 1; x0 <= w - 2; x0 += kChunk) {
        const int x1 = std::min(w - 1, x0 + kChunk);
        front.waitFor(y - 1, std::min(w, x1 + 1));
        span(y, x0, x1);
        front.reach(y, x1);
      }
      front.reach(y, w);
    }
  }
}

}  // namespace ol
