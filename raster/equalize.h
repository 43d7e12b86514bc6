#pragma once
// Histogram equalisation with bin counts softened by an exponent.
#include <array>
#include <cstdint>

#include "platform/raster.h"

namespace ol {

using ChannelCounts = std::array<std::int32_t, 256>;
using WeightedHistogram = std::array<float, 256>;

void ChannelHistograms(const Raster& bmp, ChannelCounts& red, ChannelCounts& green, ChannelCounts& blue);
// Running sums stored as single precision after every step.
void CumulativeHistogram(const WeightedHistogram& src, WeightedHistogram& dst);
// Each channel mapped through 255 / total x cdf of its counts raised to the
// exponent (a count of 0 weighing 0), truncated.
void EqualizeHistogram(Raster& bmp, float exponent);

}  // namespace ol
