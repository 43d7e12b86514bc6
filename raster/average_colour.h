#pragma once
// The average colour of the source, read by the contrast, smoothing and ink
// routines. Held by the main window's document.
#include <cstdint>

#include "platform/raster.h"

namespace ol {

struct AverageColour {
  std::int64_t AverageRed = 116;
  std::int64_t AverageGreen = 149;
  std::int64_t AverageBlue = 69;
};

// Replaces the stored values by the per-channel mean of the source's pixels.
void ComputeAverageColour(const Raster& source, AverageColour& average);

}  // namespace ol
