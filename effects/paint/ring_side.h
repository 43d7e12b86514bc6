#pragma once
// One side of a growth ring, walked 16 positions at a time over the
// stretches that still hold unpainted positions.
#include <cstdint>

#include "effects/paint/line_bits.h"
#include "platform/raster.h"

namespace ol {

// Positions first..last of a line: which are unpainted, and the line's
// source channels from position 0 in blocks of 16 positions, each block
// its 16 blue bytes, then 16 green, then 16 red, so that a block is read in
// one or two cache lines. The last block is whole.
struct RingSide {
  const LineBits& unpainted;
  int line;
  const std::uint8_t* blocks;
  int first, last;
};

// The bytes of a line of `length` positions in blocks of 16.
inline std::size_t RingBlockBytes(int length) { return std::size_t(length + 15) / 16 * 48; }
// The block that holds position i, and the byte of one of its channels.
inline const std::uint8_t* RingBlockOf(const std::uint8_t* blocks, int i) {
  return blocks + std::size_t(i >> 4) * 48;
}
inline std::uint8_t& RingByte(std::uint8_t* blocks, int i, int channel) {
  return blocks[std::size_t(i >> 4) * 48 + channel * 16 + (i & 15)];
}

// The longest run of unpainted positions whose distance to the seed, the
// sum of the three channel differences, is below the tolerance (a farther
// unpainted position ends a run, painted ones change nothing), or any
// length of at least `enough` once the runs reach it; `reached` then gets
// the position of the 16 at which they did.
int RingSideRun(const RingSide& side, Bgr seed, int tolerance, int enough, int& reached);

// Writes the indices, from `first`, of those close unpainted positions
// into `accepted` (room for the side) and returns how many.
int ListRingSide(const RingSide& side, Bgr seed, int tolerance, int* accepted);

}  // namespace ol
