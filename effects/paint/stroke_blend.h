#pragma once
// The oriented strokes' paint laid over a run of a row's bytes, with one
// brush value t per byte: where t is below the cap, a byte takes
// (byte x t + paint x (255 - t)) shr 8.
#include <cstdint>

namespace ol {

// Tests turn the 256-bit steps off to reach the portable loops.
inline bool vectorStrokeBlend = true;

void LayStroke(std::uint8_t* row, const std::uint8_t* t, const std::uint8_t* paint, int n, int cap);

// The strongest chained strokes, which also pull toward the mark:
// ((byte + mark) div 2 + the painted byte) shr 1.
void LayStrongStroke(std::uint8_t* row, const std::uint8_t* t, const std::uint8_t* paint,
                     const std::uint8_t* mark, int n, int cap);

}  // namespace ol
