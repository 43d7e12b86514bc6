#pragma once
// Bilinear resampling into a destination the caller has sized.
#include "platform/raster.h"

namespace ol {

// 16.16 fixed point with MulDiv-rounded steps and weights; equal sizes copy.
void SmoothResize(const Raster& src, Raster& dst);
// 17.15 fixed point with truncated steps; both rasters at most 21845 wide.
void ResampleBilinear(const Raster& src, Raster& dst);

constexpr int kResampleBilinearMaxWidth = 65536 / 3;

}  // namespace ol
