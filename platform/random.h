#pragma once
// The process-wide 32-bit linear congruential generator. Effect output
// depends on the exact sequence of draws, so every draw advances the state,
// Random(0) and Random(1) included.
#include <cstdint>

namespace ol {

class RandomGenerator {
 public:
  std::uint32_t seed = 0;

  // A draw in 0..n-1: advance, then the high 32 bits of seed * n.
  std::int32_t next(std::int32_t n) {
    advance();
    return static_cast<std::int32_t>((std::uint64_t{seed} * static_cast<std::uint32_t>(n)) >> 32);
  }
  // A real draw in [0, 1).
  long double nextReal() {
    advance();
    return static_cast<long double>(seed) / 4294967296.0L;
  }
  void randomizeFromClock();

 private:
  void advance() { seed = seed * 134775813u + 1u; }
};

RandomGenerator& globalRandom();

}  // namespace ol
