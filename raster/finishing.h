#pragma once
// The last image step of most effects: the copy into the destination with
// the "Soften edges" and paper texture options applied.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Dst becomes a copy of Src, softened when the settings say so, then laid
// over the paper tile of the store when the texture is on.
void ApplyFinishing(const Raster& src, Raster& dst, RunContext& ctx);

// Every pixel from row 1 and column 1 on: c + strength - (t x k) div 10,
// clamped, k = strength x 10 div 128, with t the tile's value at column
// x mod (tile width - 1) and row y mod (tile height - 1). A tile of one
// row or column raises the division error.
void LayPaperTexture(Raster& dst, const Raster& tile, int strength);

}  // namespace ol
