#pragma once
// Turning a raster by any whole number of degrees, nearest neighbour.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// The rotated bounds of a width x height picture, before the 2-pixel trim.
struct RotatedBounds {
  int width, height;
};
RotatedBounds RotatedSize(int width, int height, int angleDeg);

// Dst becomes the rotated bounds less 2 pixels each way; uncovered pixels
// are white. Rows are filled bottom-up, reporting pass 1 of 3 for positive
// angles and pass 3 of 3 otherwise; an abort leaves the rows not reached.
void RotateImageWithProgress(const Raster& src, Raster& dst, int angleDeg, RunContext& ctx);

}  // namespace ol
