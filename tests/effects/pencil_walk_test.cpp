/*
 * Checks WalkRow, the per-row choice of strip row, flip and edge marks, against PlainWalkRow,
 * which makes each draw in turn. The cases vary width, threshold, strip height, seed and row. The
 * states, the final seed and the flip must all match.
 */
#include "effects/sketch/pencil_walk.h"

#include <gtest/gtest.h>

#include <vector>

namespace ol {
namespace {

// The walk one draw at a time.
void PlainWalkRow(int y, int w, const std::uint16_t* peaks, int threshold, int stripHeight, bool& flip,
                  RandomGenerator& rng, std::uint16_t* state) {
  // The start row is y % (stripHeight - 2) + 1; with height 4, row 163 gives 2.
  int stripRow = y % (stripHeight - 2) + 1;
  for (int x = 1; x <= w - 2; ++x) {
    if (rng.next(100) >= 92) {
      stripRow = rng.next(stripHeight - 3) + 1;
      flip = rng.next(100) >= 51;
    }
    // An edge draws flip then row, the reverse of the jump's order.
    if (peaks[x] >= threshold) {
      flip = rng.next(100) >= 51;
      stripRow = rng.next(stripHeight - 3) + 1;
      state[x] = kWalkEdge;
    } else {
      // Three draws keep the count per stroke pixel fixed.
      rng.next(1), rng.next(1), rng.next(1);
      // The state packs the strip row with the kWalkFlip bit.
      state[x] = std::uint16_t(stripRow | (flip ? kWalkFlip : 0));
    }
  }
}

// Rows of peaks from a generator of its own: runs of edges, lone edges and
// long stretches of strokes, so the jumps meet every draw count.
TEST(PencilWalk, MatchesTheWalkOneDrawAtATime) {
  struct Case {
    int w, threshold, stripHeight;
  };
  // Threshold 0 marks every pixel an edge and 256 marks none, because the peaks stay below 256;
  // height 4 makes row draws next(1); widths 1 to 3 walk one pixel or none.
  for (Case c : {Case{3000, 25, 166}, Case{3000, 0, 166}, Case{3000, 256, 166}, Case{517, 90, 4}, Case{3, 25, 166},
                 Case{2, 25, 166}, Case{1, 25, 166}}) {
    RandomGenerator peakSource;
    peakSource.seed = 77;
    std::vector<std::uint16_t> peaks(c.w);
    // Seventy percent of the peaks fall below 40, and the rest are spread up to 255.
    for (auto& p : peaks) p = std::uint16_t(peakSource.next(100) < 70 ? peakSource.next(40) : peakSource.next(256));
    for (std::uint32_t seed : {1969u, 0u, 0xFFFFFFFFu})
      for (int y : {1, 163, 1000}) {
        RandomGenerator plain, fast;
        plain.seed = fast.seed = seed;
        // The starting flip follows the row's parity, so both starting values are covered.
        bool plainFlip = y % 2 == 0, fastFlip = plainFlip;
        // Both vectors are filled with 7, so the untouched entries at x = 0 and at w - 1 must also
        // agree.
        std::vector<std::uint16_t> want(c.w, 7), got(c.w, 7);
        PlainWalkRow(y, c.w, peaks.data(), c.threshold, c.stripHeight, plainFlip, plain, want.data());
        WalkRow(y, c.w, peaks.data(), c.threshold, c.stripHeight, fastFlip, fast, got.data());
        ASSERT_EQ(got, want) << c.w << " " << c.threshold << " seed " << seed << " row " << y;
        ASSERT_EQ(fast.seed, plain.seed);
        ASSERT_EQ(fastFlip, plainFlip);
      }
  }
}

}  // namespace
}  // namespace ol
