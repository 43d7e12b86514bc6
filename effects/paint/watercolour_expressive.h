#pragma once
// The two paintings built on the oriented brush-stroke engine.
#include <cstdint>

#include "platform/random.h"
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Painting 1 (watercolor)": a faint stroke under-layer from the picture's
// edges (p2 above 10), a colour walker blending neighbours into blotches
// (p1 tolerance, p3 + 1 passes), tone, the under-layer multiplied in and the
// watercolour paper grain (p5). Dst (Src's size) is overwritten; clears the
// busy flag at its normal end.
void WatercolourPainting(const Raster& src, Raster& dst, RunContext& ctx);

// "Painting 8 (expressive brushstrokes)": one engine pass of large strokes
// over Dst's picture, sharpening, a second pass of small strokes unless p5
// is 0, and a contrast boost. Raises Src's contrast in place. Sets the
// running effect to 20 (and the busy flag in a full render); the caller
// clears them.
void ExpressivePainting(Raster& src, Raster& dst, RunContext& ctx);

// The generator as n draws would leave it.
void SkipDraws(RandomGenerator& rng, std::uint64_t n);

}  // namespace ol
