#pragma once
// The oriented brush-stroke engine: strokes started by a detail-weighted
// draw, each in the orientation whose footprint covers the most uniform
// colour, then chained block by block and stamped again, strongest last.
#include <cstdint>
#include <vector>

#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// The best brush found at one picture position.
struct TMatch {
  static constexpr std::int32_t kNone = 99999999;  // not evaluated, or used by the chaining
  std::uint8_t Orientation = 0;
  std::int32_t Error = kNone;
  std::uint8_t Red = 0, Green = 0, Blue = 0;
};

// Paints over Dst (Src's size). Size: brush side, raised to even, at most
// 256; Count: highest chain index, at most 2500; Density: range of the
// start draw; Pass 1 or 2 picks the tip and the progress passes. Seeds the
// generator with the slider sum. Returns at once when the abort flag is set.
void OrientedBrushStrokes(const Raster& src, Raster& dst, int size, int count, int density, int pass,
                          RunContext& ctx);

// Per pixel: each channel's distance from the mean (div 8) of its 8
// neighbours, averaged (div 3) over the channels; 0 on the border.
std::vector<std::uint8_t> DetailMap(const Raster& src);

// One block's chaining over its window's errors in scan order (columns
// outer): the indices taken, strongest first. These are the lowest errors
// not above the chaining threshold T x 100 div 250, ties in scan order, at
// most count + 1 of them.
void ChainWindow(const std::vector<std::int32_t>& errors, int count, std::int32_t strokeThreshold,
                 std::vector<int>& taken);

// Dst: Src turned clockwise by angleDeg, the rotated bounds less 2 pixels,
// white where no source pixel falls. No progress display.
void RotateImage(const Raster& src, Raster& dst, int angleDeg, RunContext& ctx);

}  // namespace ol
