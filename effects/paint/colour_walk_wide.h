#pragma once
// The colour walk in 256-bit steps: a step's eight distances and its eight
// draws each in one vector, the tries in order over them in memory.
#include <cstdint>

#include "platform/raster.h"

namespace ol {

// Tests turn the wide walk off to reach the 16-byte one.
inline bool wideColourWalk = true;

// What carries over from one pass to the next.
struct WalkerState {
  int x = 0, y = 0, dx = 0, dy = 0, best = 10000;
};

struct WalkedPicture {
  Colour* px;
  const std::uint8_t* edge;  // 1 on the outer rows and columns, where a move turns into a jump
  int w, h, tolerance, saturatePeriod;
  bool fetchAhead;
};

// Whether this processor walks pictures of this width the wide way.
bool WalksWide(int width);

// Steps 0..last of a pass; false when `abort` was set after a step, with
// the seed standing after that step's draws. The flag is read after the
// first step and then every few hundred steps: it is set only while
// messages are pumped, which no step does.
bool WalkWide(const WalkedPicture& p, WalkerState& s, std::int64_t last, std::uint32_t& seed,
              const bool& abort);

}  // namespace ol
