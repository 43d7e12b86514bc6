#pragma once
// Area fills on a raster: polygons with a one-pixel pen of the fill colour,
// and the flood fill of a connected area of one colour.
#include <span>
#include <vector>

#include "platform/canvas.h"

namespace ol {

struct Point {
  int x, y;
};

// A horizontal run of pixels, x0..x1 inclusive.
struct PixelRun {
  int y, x0, x1;
};

// The pixels a polygon covers, as runs sorted by row and column, each pixel
// once, clipped to `clip`: the interior by the alternate (even-odd) rule on
// pixel centres, and the outline drawn through every vertex back to the
// first with one-pixel lines. `runs` is overwritten.
void PolygonRuns(std::span<const Point> vertices, Rect clip, std::vector<PixelRun>& runs);

// Whether PolygonRuns, unclipped, holds pixel `p`.
bool PolygonCovers(std::span<const Point> vertices, Point p);

// The runs, which lie inside the raster, in `colour`.
void FillRuns(Raster& dst, std::span<const PixelRun> runs, Bgr colour);

// The polygon in `colour`, clipped to the raster.
void FillPolygon(Raster& dst, std::span<const Point> vertices, Bgr colour);

// Repaints with `fill` the 4-connected area of `surface`-coloured pixels
// that holds (x, y). Nothing changes when (x, y) lies outside the raster or
// has another colour.
void FloodFillSurface(Raster& dst, int x, int y, Bgr surface, Bgr fill);

}  // namespace ol
