/*
 * Maps each effect code to a preview render with one shared signature: the crop, the output, the
 * source and drawing pictures, and the run context. Small templates adapt the effect routines: run
 * on the crop, run and then finish, run on two copies, emerge, grow regions, or hold the busy
 * flag. RenderPreview searches the table for the code. Some renders also reset the processing and
 * running-effect flags before returning, which changes whether the next tick renders.
 */
#include "settings/preview_renders.h"

#include "app/driver_layout.h"
#include "effects/paint/bilateral_painting.h"
#include "effects/paint/cartoon.h"
#include "effects/paint/cartoon_colour_ink.h"
#include "effects/paint/emergence.h"
#include "effects/paint/coloured_shapes.h"
#include "effects/paint/merge_images.h"
#include "effects/paint/oil_pastel.h"
#include "effects/paint/random_strokes.h"
#include "effects/paint/region_growing.h"
#include "effects/paint/shaded_triangles.h"
#include "effects/paint/vintage_photo.h"
#include "effects/paint/vivify_photo.h"
#include "effects/paint/watercolour_expressive.h"
#include "effects/sketch/colour_sobel_sketch.h"
#include "effects/sketch/halftone_lines.h"
#include "effects/sketch/pen_and_ink_sketch.h"
#include "effects/sketch/pen_ink_sketch2.h"
#include "effects/sketch/pencil_sketch.h"
#include "effects/sketch/pencil_sketch5.h"
#include "effects/sketch/sobel_sketch.h"
#include "effects/sketch/texture_pencil_sketch.h"
#include "platform/canvas.h"
#include "raster/blur.h"
#include "raster/finishing.h"
#include "raster/median_filter.h"
#include "raster/median_smooth.h"
#include "raster/rotate.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {

namespace {

constexpr int kSide = 200;

using Render = void (*)(Raster& crop, Raster& out, const PreviewPictures& pics, RunContext& ctx);

// Reads the slot's current value from the settings, which render has already loaded with the
// effect's stored values.
int P(RunContext& ctx, int slot) { return ctx.settings.param(slot); }

// Sketches the crop turned by 40 degrees and turns it back. The result, left in copy after the
// centred crop to 200 x 200, is moved into out.
void PencilSketch1(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  Raster copy = crop, r;
  RotateImageWithProgress(copy, r, 40, ctx);
  PencilSketch(r, copy, ctx);
  RotateImageWithProgress(copy, r, -40, ctx);
  CropCentred(copy, r, kSide, kSide);
  out = std::move(copy);
}

void PencilSketch2(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  // The sketch reads a copy, so the crop itself is left as it was.
  Raster copy = crop;
  SobelSketch(copy, out, ctx);
}

void PencilSketch3(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  ColourSobelSketch(crop, out, ctx);
}

template <void (*Effect)(Raster&, Raster&, RunContext&)>
void OnCrop(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  Effect(crop, out, ctx);
}

template <void (*Effect)(Raster&, Raster&, RunContext&)>
void OnCropFinished(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  Effect(crop, out, ctx);
  ApplyFinishing(out, out, ctx);
}

void VivifyOnCrop(Raster& crop, Raster& out, RunContext& ctx) { VivifyPhoto(crop, out, ctx); }
void SquaresOnCrop(Raster& crop, Raster& out, RunContext& ctx) { ColouredSquares(crop, out, ctx); }
void CirclesOnCrop(Raster& crop, Raster& out, RunContext& ctx) { ColouredCircles(crop, out, ctx); }
void PencilSketch5OnCrop(Raster& crop, Raster& out, RunContext& ctx) { PencilSketch5(crop, out, ctx); }

void WatercolourOnCrop(Raster& crop, Raster& out, RunContext& ctx) { WatercolourPainting(crop, out, ctx); }

// The stroke painters work on two copies of the crop and leave the flags
// clear for the next tick.
template <void (*Strokes)(Raster&, Raster&, RunContext&)>
void OnTwoCopies(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  // The strokes read a and leave their result in b; only b is finished into out.
  Raster a = crop, b = crop;
  Strokes(a, b, ctx);
  ApplyFinishing(b, out, ctx);
  ctx.flags.Processing = false;
  ctx.flags.RunningEffect = 0;
}

// The emergence effects leave the running effect set; the idle moment
// clears it, and ticks before that render nothing.
template <void (*Shapes)(Raster&, Raster&, RunContext&)>
void Emerging(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  // Unlike OnTwoCopies, RunningEffect stays set, so tick declines and marks the preview owed until
  // something clears the flag.
  Raster a = crop, b = crop;
  Shapes(a, b, ctx);
  ApplyFinishing(b, out, ctx);
  ctx.flags.Processing = false;
}

template <PaintKind Kind>
void RegionGrowing(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  // The regions are painted onto a white output.
  out.fill(kWhite);
  RegionGrowingPaint(crop, out, Kind, ctx);
  ApplyFinishing(out, out, ctx);
}

void CartoonOnCrop(Raster& crop, Raster& out, RunContext& ctx) { Cartoonify(crop, out, ctx); }

void RandomStrokesOnCopies(Raster& a, Raster& b, RunContext& ctx) {
  RandomBrushStrokes(a, b, P(ctx, 0), P(ctx, 1), P(ctx, 2), P(ctx, 3), P(ctx, 4), ctx);
}

// The daubs are sized by the drawing, as in the full render.
void Painting2(Raster& crop, Raster& out, const PreviewPictures& pics, RunContext& ctx) {
  // The daubs are sized by the drawing's dimensions, not by the 200 x 200 crop.
  BilateralPainting(crop, out, 1, 1, pics.drawing.width(), pics.drawing.height(), ctx);
}

void Painting3(Raster& crop, Raster& out, const PreviewPictures& pics, RunContext& ctx) {
  // out gets a blurred copy, then a median of the crop with window slot 1 + 1, then a sharpen.
  // That result replaces the crop before the painting reads it.
  out = crop;
  Blur3x3(out);
  MedianFilter(crop, out, P(ctx, 1) + 1, 1, 1, ctx);
  Sharpen(out);
  crop = out;
  BilateralPainting(crop, out, 1, 1, pics.drawing.width(), pics.drawing.height(), ctx);
}

void Painting4(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  out.fill(kWhite);
  // Saturation changes by (slot 2 - 50) * 2: 50 gives 0, 100 gives +100 and 0 gives -100.
  // Brightness changes by slot 3 - 127.
  ChangeSaturation(crop, (P(ctx, 2) - 50) * 2, ctx);
  ChangeBrightness(crop, P(ctx, 3) - 127);
  // Slot 0 sets the number of passes. Pass 6 uses a window of 5 and every other pass 3. Each pass
  // is drawn back over the crop, so later passes read earlier ones.
  for (int i = 1; i <= P(ctx, 0); ++i) {
    out = MedianSmooth(crop, i == 6 ? 5 : 3);
    Sharpen(out);
    Sharpen(out);
    DrawAt(crop, out, 0, 0);
  }
  // Smoothing or sharpening runs only for a positive slot 1.
  if (P(ctx, 1) > 0) SmoothOrSharpen(crop, P(ctx, 1), ctx);
  ApplyFinishing(crop, out, ctx);
}

void Merge(Raster& crop, Raster& out, const PreviewPictures& pics, RunContext& ctx) {
  // Both rectangles skip the one-pixel frame. The source and the drawing are read at the crop
  // origin plus 1, so the two inputs line up.
  const Rect inner{1, 1, kSide - 2, kSide - 2};
  const Rect from{pics.x + 1, pics.y + 1, pics.x + kSide - 2, pics.y + kSide - 2};
  CopyRect(crop, inner, pics.source, from);
  // The drawing's region goes into out, and MergeImages then reads the crop and out.
  CopyRect(out, inner, pics.drawing, from);
  MergeImages(crop, out, ctx);
  ApplyFinishing(out, out, ctx);
}

void FinishingOnly(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  // out is whitened before the finishing reads the unchanged crop.
  out.fill(kWhite);
  ApplyFinishing(crop, out, ctx);
}

// The busy flag is held around the render, as the full render holds it.
template <Render Inner>
void Busy(Raster& crop, Raster& out, const PreviewPictures& pics, RunContext& ctx) {
  // The busy flag is set before the inner render and cleared after it, so a tick arriving
  // meanwhile is declined as busy.
  ctx.flags.Processing = true;
  Inner(crop, out, pics, ctx);
  ctx.flags.Processing = false;
}

void PenInk2(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  Raster copy = crop;
  PenInkThreshold(copy, ctx);
  SmoothInkLines(copy, ctx);
  ApplyFinishing(copy, out, ctx);
  // Both flags are cleared, as after the stroke painters, so the next tick can render.
  ctx.flags.Processing = false;
  ctx.flags.RunningEffect = 0;
}

void Halftoning(Raster& crop, Raster& out, const PreviewPictures&, RunContext& ctx) {
  const int angle = P(ctx, 1);
  // The padded crop is turned by slot 1 degrees. The lines are drawn into a blank raster of the
  // turned size, then turned back by the same angle and cut to 200 x 200 before softening,
  // sharpening and finishing.
  Raster p = PaddedForHalftone(crop), r;
  RotateImageWithProgress(p, r, angle, ctx);
  p = Raster(r.width(), r.height());
  HalftoneLines(r, p, ctx);
  RotateImageWithProgress(p, r, -angle, ctx);
  CropCentred(p, r, kSide, kSide);
  Soften(p);
  Sharpen(p);
  Sharpen(p);
  ApplyFinishing(p, out, ctx);
}

struct Entry {
  int code;
  Render render;
};

// RenderPreview takes the first entry with a matching code, so the order matters only if a code
// were listed twice.
const Entry kRenders[] = {
    {0, PencilSketch1},
    {1, PencilSketch2},
    {2, PencilSketch3},
    {3, OnCrop<PenAndInkSketch>},
    {4, OnCropFinished<WatercolourOnCrop>},
    {5, Painting2},
    {6, Painting3},
    {7, Painting4},
    {8, RegionGrowing<PaintKind::Watercolour>},
    {9, RegionGrowing<PaintKind::Impasto>},
    {10, OnCropFinished<SquaresOnCrop>},
    {11, OnCropFinished<CirclesOnCrop>},
    {12, OnCropFinished<VivifyOnCrop>},
    {13, Merge},
    {14, FinishingOnly},
    {15, OnTwoCopies<RandomStrokesOnCopies>},
    {16, OnTwoCopies<OilPastelStrokes>},
    {17, Busy<OnCropFinished<CartoonOnCrop>>},
    {18, Busy<OnCropFinished<ColourInk>>},
    {19, Busy<OnCropFinished<VintagePhoto>>},
    {20, OnTwoCopies<ExpressivePainting>},
    {21, PenInk2},
    {22, Emerging<RandomPolygons>},
    {23, OnCrop<TexturePencilSketch>},
    {24, OnCrop<PencilSketch5OnCrop>},
    {25, Emerging<ShadedTriangles>},
    {26, Halftoning},
};

}  // namespace

// When no entry matches, out is left untouched and false is returned; the caller whitens it.
bool RenderPreview(int code, Raster& crop, Raster& out, const PreviewPictures& pictures, RunContext& ctx) {
  for (const Entry& e : kRenders)
    if (e.code == code) {
      e.render(crop, out, pictures, ctx);
      return true;
    }
  return false;
}

}  // namespace ol
