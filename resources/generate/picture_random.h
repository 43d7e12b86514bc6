#pragma once
// The pictures' own generator: a fixed-seed xoshiro256** stream, so that
// every build makes the same pictures whatever the program's generator does.
#include <cstdint>

namespace ol::gen {

class PictureRandom {
 public:
  explicit PictureRandom(std::uint64_t seed);

  std::uint64_t next();
  // Uniform in [0, 1).
  double unit() { return double(next() >> 11) * 0x1.0p-53; }
  double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
  // Uniform in 0..n-1.
  int below(int n) { return int(unit() * n); }
  // Standard normal (Box-Muller).
  double gauss();

 private:
  std::uint64_t s_[4];
};

}  // namespace ol::gen
