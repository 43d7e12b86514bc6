#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Pencil sketch 1": every pixel becomes a dark edge pixel or a pencil
// stroke cut from the stroke strip by its luminance, part of its colour
// kept; written one pixel up and left of the pixel that decides it. Then
// the special softening, sharpening, contrast and the paper texture
// repeating every tile size. Seeds 1969 and draws in a fixed order, so a
// picture and its settings always give the same sketch.
void PencilSketch(const Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
