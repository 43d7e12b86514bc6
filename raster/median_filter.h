#pragma once
// The histogram median over a padded copy of the picture.
#include <cstdint>
#include <span>

#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Dst becomes Src filtered by an n x n window, n = size limited to 2..11:
// each pixel takes the value of rank (n x n - 1) div 2, counted from 1, of
// its window, which reaches n div 2 pixels up and left and the rest down and
// right. Beyond the picture the window sees a margin: on the left and top
// the picture's first n columns and rows again, on the right and bottom
// white. Dst keeps its size; pixels past the picture's reach stay white.
// Reports each window row as pass `pass` of `passes`, pumps during a full
// render and, when the abort flag is set, returns with Dst unchanged.
void MedianFilter(const Raster& src, Raster& dst, int size, int pass, int passes, RunContext& ctx);

// The first value from `start` upward at which the running count of
// values[0..high] reaches high div 2: the median selector of the filter,
// whose window lists have high + 1 entries.
int Median256(std::span<const std::uint16_t> values, int high, int start);

}  // namespace ol
