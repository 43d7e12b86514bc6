#pragma once
// The sums of a shape trial's window, its rows read 16 bytes at a time.
#include <cstdint>

#include "platform/raster.h"

namespace ol {

struct WindowSums {
  int dstBytes = 0;  // every channel of every Dst pixel
  int distance = 0;  // |Src - Dst| summed over the three channels
};

// Over columns x0..x1 and rows y0..y1, which lie inside both rasters.
WindowSums SumWindow(const Raster& src, const Raster& dst, int x0, int x1, int y0, int y1);

// |Src - colour| summed over the three channels of the window's pixels.
int SumDistanceTo(const Raster& src, Bgr colour, int x0, int x1, int y0, int y1);

}  // namespace ol
