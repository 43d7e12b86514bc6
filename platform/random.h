#pragma once
// The process-wide 32-bit linear congruential generator. Effect output
// depends on the exact sequence of draws, so every draw advances the state,
// Random(0) and Random(1) included.
#include <array>
#include <cstdint>

namespace ol {

// Each draw takes the seed to seed x kSeedMul + kSeedAdd.
inline constexpr std::uint32_t kSeedMul = 134775813u, kSeedAdd = 1u;

// The value of a draw in 0..n-1 whose advance left `seed`: the high 32
// bits of seed x n.
constexpr std::int32_t DrawnFrom(std::uint32_t seed, std::uint32_t n) {
  return static_cast<std::int32_t>((std::uint64_t{seed} * n) >> 32);
}

// The seed n draws after s, for n up to N, in one step: s x mul[n] + add[n].
// Draws further on need not wait for the ones before.
template <int N>
struct SeedJumps {
  std::array<std::uint32_t, N + 1> mul{}, add{};
  constexpr SeedJumps() {
    mul[0] = 1;
    for (int n = 1; n <= N; ++n) mul[n] = mul[n - 1] * kSeedMul, add[n] = add[n - 1] * kSeedMul + kSeedAdd;
  }
  constexpr std::uint32_t after(std::uint32_t seed, int n) const { return seed * mul[n] + add[n]; }
};

// The seed any number of draws after s, the step squared along the bits of
// the count.
constexpr std::uint32_t SeedAfterDraws(std::uint32_t s, std::uint64_t draws) {
  std::uint32_t mul = kSeedMul, add = kSeedAdd;
  for (; draws; draws >>= 1) {
    if (draws & 1) s = s * mul + add;
    add = add * mul + add;
    mul *= mul;
  }
  return s;
}

class RandomGenerator {
 public:
  std::uint32_t seed = 0;

  // A draw in 0..n-1: advance, then the high 32 bits of seed * n.
  std::int32_t next(std::int32_t n) {
    advance();
    return DrawnFrom(seed, static_cast<std::uint32_t>(n));
  }
  // A real draw in [0, 1).
  long double nextReal() {
    advance();
    return static_cast<long double>(seed) / 4294967296.0L;
  }
  void randomizeFromClock();

 private:
  void advance() { seed = seed * kSeedMul + kSeedAdd; }
};

RandomGenerator& globalRandom();

}  // namespace ol
