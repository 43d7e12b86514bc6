#include "effects/sketch/pencil_walk.h"

namespace ol {

namespace {

// The seed n draws on: mul[n] x seed + add[n], for the at most 6 draws of a
// pixel. The seed is carried from pixel to pixel in one step, and each
// draw's value is worked out from the pixel's starting seed beside it.
struct SeedJumps {
  static constexpr int kMost = 6;
  std::uint32_t mul[kMost + 1], add[kMost + 1];
  SeedJumps() {
    RandomGenerator zero, one;
    one.seed = 1;
    for (int n = 0; n <= kMost; ++n) {
      add[n] = zero.seed, mul[n] = one.seed - zero.seed;
      zero.next(1), one.next(1);
    }
  }
  std::uint32_t after(std::uint32_t seed, int n) const { return mul[n] * seed + add[n]; }
};

int Draw(std::uint32_t seed, std::uint32_t n) { return int((std::uint64_t{seed} * n) >> 32); }

}  // namespace

void WalkRow(int y, int w, const std::uint16_t* peaks, int threshold, int stripHeight, bool& flip,
             RandomGenerator& rng, std::uint16_t* state) {
  static const SeedJumps jumps;
  const std::uint32_t rows = std::uint32_t(stripHeight - 3);
  int stripRow = y % (stripHeight - 2) + 1;
  std::uint32_t seed = rng.seed;
  for (int x = 1; x <= w - 2; ++x) {
    int draws = 1;
    if (Draw(jumps.after(seed, 1), 100) >= 92) {
      stripRow = Draw(jumps.after(seed, 2), rows) + 1;
      flip = Draw(jumps.after(seed, 3), 100) >= 51;
      draws = 3;
    }
    if (peaks[x] >= threshold) {
      flip = Draw(jumps.after(seed, draws + 1), 100) >= 51;
      stripRow = Draw(jumps.after(seed, draws + 2), rows) + 1;
      state[x] = kWalkEdge;
      draws += 2;
    } else {
      state[x] = std::uint16_t(stripRow | (flip ? kWalkFlip : 0));
      draws += 3;
    }
    seed = jumps.after(seed, draws);
  }
  rng.seed = seed;
}

}  // namespace ol
