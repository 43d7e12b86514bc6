#pragma once
// The random walk of the pencil strokes: which pixels of a row are edges,
// and for the others the strip row and the flip flag the draws leave.
#include <cstdint>

#include "platform/random.h"

namespace ol {

// A walked pixel: the strip row with the flip flag, or an edge.
constexpr std::uint16_t kWalkEdge = 0xFFFF, kWalkFlip = 0x100;

// Columns 1..w-2 of row y: peaks[x] >= threshold makes an edge. Per pixel
// a Random(100), at 92 or more a new strip row and flip flag; then an edge
// draws a flip flag and a strip row, a stroke three Random(1) that leave
// nothing but the seed. The flag carries over from row to row.
void WalkRow(int y, int w, const std::uint16_t* peaks, int threshold, int stripHeight, bool& flip,
             RandomGenerator& rng, std::uint16_t* state);

}  // namespace ol
