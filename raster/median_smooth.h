#pragma once
// The median over windows clipped at the picture's edges, and the counting
// sort of its value lists.
#include <cstdint>
#include <vector>

#include "platform/raster.h"

namespace ol {

// Rows a row table of the clipped median holds.
constexpr int kMedianSmoothRows = 65536;

// A new picture of Bmp's size: each pixel takes, per channel, the median of
// the (2r + 1) x (2r + 1) window around it, r = size div 2, clipped to the
// picture. Where a clipped window holds an even count of values the result
// is the truncated mean of the values at 0-based ranks count div 2 and
// count div 2 + 1; with only two values it is the larger one.
Raster MedianSmooth(const Raster& bmp, int size);

// A list of channel values.
using tAOB = std::vector<std::uint8_t>;

// Counting sort in place: ascending when `ascending` is 1, else descending.
void SortByteArray(tAOB& a, std::uint8_t ascending);

}  // namespace ol
