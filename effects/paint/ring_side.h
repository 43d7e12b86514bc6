#pragma once
// One side of a growth ring, walked 16 positions at a time.
#include <cstdint>

#include "platform/raster.h"

namespace ol {

// n positions in a row: their painted flags (0 or 1) and their source
// channels, one plane each.
struct RingSide {
  const std::uint8_t* painted;
  const std::uint8_t* blue;
  const std::uint8_t* green;
  const std::uint8_t* red;
  int n;
};

// Writes the indices of the unpainted positions whose distance to the seed,
// the sum of the three channel differences, is below the tolerance into
// `accepted` (room for n) and returns how many. `longest` gets the longest
// run of them (a farther unpainted position ends a run, painted ones change
// nothing), or any length of at least `enough` once the runs reach it.
int WalkRingSide(const RingSide& side, Bgr seed, int tolerance, int enough, int* accepted, int& longest);

}  // namespace ol
