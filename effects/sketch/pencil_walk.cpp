#include "effects/sketch/pencil_walk.h"

namespace ol {

// The seed is carried from pixel to pixel in one step, and each of a
// pixel's at most 6 draws is worked out from its starting seed beside it.
constexpr SeedJumps<6> kJumps;

void WalkRow(int y, int w, const std::uint16_t* peaks, int threshold, int stripHeight, bool& flip,
             RandomGenerator& rng, std::uint16_t* state) {
  const std::uint32_t rows = std::uint32_t(stripHeight - 3);
  int stripRow = y % (stripHeight - 2) + 1;
  std::uint32_t seed = rng.seed;
  for (int x = 1; x <= w - 2; ++x) {
    int draws = 1;
    if (DrawnFrom(kJumps.after(seed, 1), 100) >= 92) {
      stripRow = DrawnFrom(kJumps.after(seed, 2), rows) + 1;
      flip = DrawnFrom(kJumps.after(seed, 3), 100) >= 51;
      draws = 3;
    }
    if (peaks[x] >= threshold) {
      flip = DrawnFrom(kJumps.after(seed, draws + 1), 100) >= 51;
      stripRow = DrawnFrom(kJumps.after(seed, draws + 2), rows) + 1;
      state[x] = kWalkEdge;
      draws += 2;
    } else {
      state[x] = std::uint16_t(stripRow | (flip ? kWalkFlip : 0));
      draws += 3;
    }
    seed = kJumps.after(seed, draws);
  }
  rng.seed = seed;
}

}  // namespace ol
