#pragma once
// A 256-bin histogram of one channel over a sliding window that finds the
// value of a given rank by walking from the last answer, so a window that
// moves by one column costs a few steps instead of a scan.
#include <array>
#include <cstdint>

namespace ol {

class RankHistogram {
 public:
  // Without branches: around the median the comparison is a coin toss.
  void add(std::uint8_t v) {
    ++count_[v];
    below_ += v < value_;
  }
  void remove(std::uint8_t v) {
    --count_[v];
    below_ -= v < value_;
  }
  // The value of 0-based rank k among the counted values; k must be below
  // their number.
  int select(int k) {
    while (below_ > k) below_ -= count_[--value_];
    while (below_ + count_[value_] <= k) below_ += count_[value_++];
    return value_;
  }
  void clear() { *this = RankHistogram(); }

 private:
  std::array<std::int32_t, 256> count_{};
  int value_ = 0;  // the last selected value
  int below_ = 0;  // how many counted values lie below value_
};

}  // namespace ol
