#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Cartoon 1": flat regions grown from random seeds, posterised and merged
// in 2 x 2 blocks, then toned, outlined where the blurred source has strong
// edges, block-contrasted and saturated. Dst takes Src's size. Its preview
// runs with the busy flag set, so progress is skipped by the preview flag.
// Clears the busy flag when it completes; an abort during the seeding
// returns at once. Does not seed the generator.
void Cartoonify(const Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
