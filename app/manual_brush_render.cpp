/*
 * Re-renders the current effect on the box under a manual brush stroke. ProcessManualBrush wraps
 * the box rasters and the context in a Patch and calls the kRenders entry at the settings'
 * EffectIndex. Most entries are adapters: Plain passes Src read-only, InPlace lets the effect
 * change Src, and Finished appends the finishing step. The rest are small routines for effects
 * that turn the picture, repeat filters or chain several steps. Every entry leaves its result in
 * Dst.
 */
#include "app/manual_brush_render.h"

#include "app/driver_layout.h"
#include "effects/paint/bilateral_painting.h"
#include "effects/paint/cartoon.h"
#include "effects/paint/cartoon_colour_ink.h"
#include "effects/paint/coloured_shapes.h"
#include "effects/paint/emergence.h"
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
#include "raster/blur.h"
#include "raster/finishing.h"
#include "raster/median_filter.h"
#include "raster/rotate.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {

namespace {

// The Patch holds references to the caller's rasters, so routines write straight into them.
struct Patch {
  Raster& src;
  Raster& dst;
  int drawingWidth, drawingHeight;
  RunContext& ctx;
  // The Patch reads the effect parameter in the given slot from the run's settings.
  int p(int slot) const { return ctx.settings.param(slot); }
  // After the routine: its output over Src, then the finishing into Dst.
  void finish() {
    DrawAt(src, dst, 0, 0);
    ApplyFinishing(src, dst, ctx);
  }
};

using Render = void (*)(Patch&);

// The sketch runs on a copy turned by 40 degrees and is turned back. The centre is then cut out at
// the box's own size, softened and moved into Dst.
void PencilSketch1(Patch& q) {
  Raster a = q.src, b = q.dst;
  RotateImageWithProgress(b, a, 40, q.ctx);
  PencilSketch(a, b, q.ctx);
  RotateImageWithProgress(b, a, -40, q.ctx);
  CropCentred(b, a, q.src.width(), q.src.height());
  Soften(b);
  q.dst = std::move(b);
}

// This adapter is for effects that take Src read-only.
template <void (*Effect)(const Raster&, Raster&, RunContext&)>
void Plain(Patch& q) {
  Effect(q.src, q.dst, q.ctx);
}

// This adapter is for effects that take Src by non-const reference, so Src may change.
template <void (*Effect)(Raster&, Raster&, RunContext&)>
void InPlace(Patch& q) {
  Effect(q.src, q.dst, q.ctx);
}

template <Render Inner>
void Finished(Patch& q) {
  Inner(q);
  q.finish();
}

void Watercolour(Patch& q) {
  WatercolourPainting(q.src, q.dst, q.ctx);
  // The finishing reads and writes Dst, leaving Src as it was.
  ApplyFinishing(q.dst, q.dst, q.ctx);
}

// The whole drawing's size is passed on so the marks are scaled to the drawing, not to the box.
void Painting2(Patch& q) { BilateralPainting(q.src, q.dst, 1, 1, q.drawingWidth, q.drawingHeight, q.ctx); }

void Painting3(Patch& q) {
  Raster a = q.src;
  Blur3x3(a);
  // The median window is parameter 1 plus one, so 0 gives a window of 1.
  MedianFilter(q.dst, a, q.p(1) + 1, 1, 1, q.ctx);
  Sharpen(a);
  BilateralPainting(a, q.dst, 1, 1, q.drawingWidth, q.drawingHeight, q.ctx);
}

void Painting4(Patch& q) {
  // Parameter 2 maps 50 to no change, 0 to -100 and 100 to +100. Parameter 3 maps 127 to no
  // brightness change.
  ChangeSaturation(q.src, (q.p(2) - 50) * 2, q.ctx);
  ChangeBrightness(q.src, q.p(3) - 127);
  // Parameter 0 sets the number of rounds. Round 6 uses a 5-pixel median and every other round a
  // 3-pixel one. Each round's output is drawn back over Src, so the next round builds on it.
  for (int r = 1; r <= q.p(0); ++r) {
    MedianFilter(q.src, q.dst, r == 6 ? 5 : 3, 1, 1, q.ctx);
    Sharpen(q.dst);
    Sharpen(q.dst);
    DrawAt(q.src, q.dst, 0, 0);
  }
  if (q.p(1) > 0) SmoothOrSharpen(q.src, q.p(1), q.ctx);
  ApplyFinishing(q.src, q.dst, q.ctx);
}

template <PaintKind Kind>
void RegionGrowing(Patch& q) {
  RegionGrowingPaint(q.src, q.dst, Kind, q.ctx);
}

void RandomStrokes(Patch& q) {
  // Parameter slots 0 to 4 go to the stroke routine in order.
  RandomBrushStrokes(q.src, q.dst, q.p(0), q.p(1), q.p(2), q.p(3), q.p(4), q.ctx);
}

void FinishingOnly(Patch& q) { ApplyFinishing(q.src, q.dst, q.ctx); }

void PenInk2(Patch& q) {
  PenInkThreshold(q.src, q.ctx);
  // The threshold and the three smoothing passes all work on Src in place before the finishing
  // step.
  for (int i = 0; i < 3; ++i) SmoothInkLines(q.src, q.ctx);
  ApplyFinishing(q.src, q.dst, q.ctx);
}

template <void (*Shapes)(Raster&, Raster&, RunContext&)>
void Emerging(Patch& q) {
  // Both copies start as the source, so the shapes are drawn over a copy of the picture itself.
  Raster a = q.src, b = q.src;
  Shapes(a, b, q.ctx);
  ApplyFinishing(b, q.dst, q.ctx);
}

void Halftoning(Patch& q) {
  const int angle = q.p(1);
  Raster b = PaddedForHalftone(q.src), a;
  // The lines are drawn on a white canvas the size of the turned picture. They are turned back by
  // the same angle and cropped to the box's size.
  RotateImageWithProgress(b, a, angle, q.ctx);
  b.setSize(a.width(), a.height());
  b.fill(kWhite);
  HalftoneLines(a, b, q.ctx);
  RotateImageWithProgress(b, a, -angle, q.ctx);
  CropCentred(b, a, q.src.width(), q.src.height());
  Soften(b);
  Sharpen(b);
  q.dst = std::move(b);
}

void Vivify(Raster& s, Raster& d, RunContext& ctx) { VivifyPhoto(s, d, ctx); }
void Squares(const Raster& s, Raster& d, RunContext& ctx) { ColouredSquares(s, d, ctx); }
void Circles(const Raster& s, Raster& d, RunContext& ctx) { ColouredCircles(s, d, ctx); }
void Sketch5(const Raster& s, Raster& d, RunContext& ctx) { PencilSketch5(s, d, ctx); }

// The table is indexed by EffectIndex and has one entry per effect code, from 0 to 26.
const Render kRenders[kEffectCount] = {
    PencilSketch1,                                    // 0
    Plain<SobelSketch>,                               // 1
    Plain<ColourSobelSketch>,                         // 2
    InPlace<PenAndInkSketch>,                         // 3
    Watercolour,                                      // 4
    Painting2,                                        // 5
    Painting3,                                        // 6
    Painting4,                                        // 7
    Finished<RegionGrowing<PaintKind::Watercolour>>,  // 8
    Finished<RegionGrowing<PaintKind::Impasto>>,      // 9
    Finished<Plain<Squares>>,                         // 10
    Finished<Plain<Circles>>,                         // 11
    Finished<InPlace<Vivify>>,                        // 12
    Finished<Plain<MergeImages>>,                     // 13
    FinishingOnly,                                    // 14
    Finished<RandomStrokes>,                          // 15
    Finished<InPlace<OilPastelStrokes>>,              // 16
    Finished<Plain<Cartoonify>>,                      // 17
    Finished<InPlace<ColourInk>>,                     // 18
    Finished<InPlace<VintagePhoto>>,                  // 19
    Finished<InPlace<ExpressivePainting>>,            // 20
    PenInk2,                                          // 21
    Emerging<RandomPolygons>,                         // 22
    InPlace<TexturePencilSketch>,                     // 23
    Plain<Sketch5>,                                   // 24
    Emerging<ShadedTriangles>,                        // 25
    Halftoning,                                       // 26
};

}  // namespace

void ProcessManualBrush(Raster& src, Raster& dst, int drawingWidth, int drawingHeight, RunContext& ctx) {
  const int code = ctx.settings.EffectIndex;
  // A code outside the table returns early, leaving Dst untouched.
  if (code < 0 || code >= kEffectCount) return;
  Patch q{src, dst, drawingWidth, drawingHeight, ctx};
  kRenders[code](q);
}

}  // namespace ol
