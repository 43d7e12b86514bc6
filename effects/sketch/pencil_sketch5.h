#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Pencil sketch 5: random pencil lines that follow the darkness of the
// source, two passes of edge strokes steered by a colour gradient, the
// pencil tone layer between them and a colour wash; then saturation,
// local contrast, equalisation and the pencil-tone finishing. Dst is given
// Src's size. Draws 5 to 9 random numbers per pixel in row order; the tone
// layer then leaves the seed at 1969.
void PencilSketch5(const Raster& src, Raster& dst, RunContext& ctx);

// Lays the pencil tone tiles over the drawing in Dst where it is light,
// mixed in at 2 x p3 out of 255. Sets the seed 1969 and draws nothing.
void PencilToneShading(const Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
