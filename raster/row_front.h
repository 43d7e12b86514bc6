#pragma once
// Rows rewritten in place, each reading the row above already rewritten and
// the row below not yet: rows go round the threads, each following the one
// above it a few columns behind, which gives the bytes of the plain order.
#include <atomic>
#include <memory>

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

}  // namespace ol
