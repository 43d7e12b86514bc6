#pragma once
// The frame steps of the result finishing: the fill-colour rings and the
// lined style's line, the inset shadow of the pictured frames and the
// brushstroke frame.
#include "platform/canvas.h"
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// The one-pixel outline of the rectangle with corners (a, a) and
// (width - a - 1, height - a - 1); parts outside the raster are skipped.
void DrawInsetRing(Raster& bmp, int a, Bgr colour);

// Two fill-colour rings at half the margin and one inside it; the lined
// style then draws its line at half of (margin - 5). Returns the margin in
// force afterwards.
int DrawFrameOutline(Raster& framed, int margin, bool lined, Bgr fill, Bgr line);

// Darkens a 10-pixel band along the top and the left edge, then softens
// the top-left 10 x 10 corner.
void InsetShadow(Raster& bmp);

// One edge band of a brushstroke frame: the band of bmp painted with random
// strokes on the fill colour, merged back over its outer half and faded into
// the picture over the next 20 pixels. `band` may reach past bmp.
enum class FrameEdge { Top, Bottom, Left, Right };
struct BandStrokes {
  int minSize, count, precision;
};
void PaintFrameBand(Raster& bmp, Rect band, FrameEdge edge, BandStrokes strokes, RunContext& ctx);
// The stroke arguments of the top and bottom bands, and of the side bands,
// for a band width b.
BandStrokes AcrossStrokes(int b);
BandStrokes DownStrokes(int b);

// Paints the four edge bands (at least 10 pixels wide) with random brush
// strokes on the fill colour, fading into the picture over their inner half.
void PaintBrushstrokeFrame(Raster& bmp, int margin, RunContext& ctx);

}  // namespace ol
