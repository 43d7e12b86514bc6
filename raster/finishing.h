#pragma once
// The last image step of most effects: the copy into the destination with
// the "Soften edges" and paper texture options applied.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Dst becomes a copy of Src, softened when the settings say so, then laid
// over the paper tile of the store when the texture is on.
void ApplyFinishing(const Raster& src, Raster& dst, RunContext& ctx);

// How often the tile repeats: every size - 1 pixels (its last row and
// column unused), or every size.
enum class TilePeriod { SizeLessOne, Size };

// Every pixel from row 1 and column 1 on: c + strength - (t x k) div 10,
// clamped, k = strength x 10 div 128, with t the tile's value at column
// x mod period and row y mod period. A period of 0 raises the division
// error.
void LayPaperTexture(Raster& dst, const Raster& tile, int strength,
                     TilePeriod period = TilePeriod::SizeLessOne);

}  // namespace ol
