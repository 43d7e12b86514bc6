#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Pencil sketch 4: each pixel takes the pencil tone tiles of its tone,
// darkened by edges, optionally tinted with the source's hues, then
// finished with the pencil-tone strengths. Src gets the block contrast in
// place. Sets the seed 1969 and draws nothing.
void TexturePencilSketch(Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
