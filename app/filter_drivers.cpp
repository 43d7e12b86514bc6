/*
 * Holds the filter family's drivers. Each one copies the source into working rasters and takes a
 * RunContext from the pipeline. It runs its effect routines and writes into the drawing, most of
 * them through ApplyFinishing. kFilterDrivers ties each code to its driver with the prefill and
 * centre flags, and FilterDriver looks a code up there.
 */
#include "app/drivers.h"
#include "app/pipeline.h"
#include "effects/paint/bilateral_painting.h"
#include "effects/paint/coloured_shapes.h"
#include "effects/paint/merge_images.h"
#include "effects/paint/vintage_photo.h"
#include "effects/paint/vivify_photo.h"
#include "platform/canvas.h"
#include "raster/blur.h"
#include "raster/finishing.h"
#include "raster/median_filter.h"
#include "raster/median_smooth.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {

namespace {

// Reads one numbered parameter slot of the current settings.
int Param(Pipeline& p, int slot) { return p.settings.param(slot); }

void ProcessPainting2(Pipeline& p) {
  RunContext ctx = p.context();
  Raster a = p.doc.source, b;
  // b starts default-constructed; only the routine's output reaches the drawing.
  BilateralPainting(a, b, 1, 1, p.doc.drawing.width(), p.doc.drawing.height(), ctx);
  p.doc.drawing = std::move(b);
}

void ProcessPainting3(Pipeline& p) {
  RunContext ctx = p.context();
  Raster a = p.doc.source, b = p.doc.source;
  // The blurred copy feeds the median, whose sharpened result is painted back into a.
  Blur3x3(b);
  MedianFilter(a, b, Param(p, 1) + 1, 1, 2, ctx);
  Sharpen(b);
  BilateralPainting(b, a, 2, 2, p.doc.drawing.width(), p.doc.drawing.height(), ctx);
  p.doc.drawing = std::move(a);
}

void ProcessPainting4(Pipeline& p) {
  RunContext ctx = p.context();
  Raster a = p.doc.source, b = a;
  // Slot 2 is centred on 50 and doubled (0 gives -100), and slot 3 is offset by 127 (127 gives 0).
  ChangeSaturation(a, (Param(p, 2) - 50) * 2, ctx);
  ChangeBrightness(a, Param(p, 3) - 127);
  ctx.progress(0, 100, 1, 1);
  // Slot 0 sets the pass count and each pass starts from the last. Example: with 6 passes, five
  // use 3 and the sixth uses 5.
  for (int r = 1; r <= Param(p, 0); ++r) {
    b = MedianSmooth(a, r == 6 ? 5 : 3);
    Sharpen(b);
    Sharpen(b);
    a = b;
  }
  // A zero in slot 1 skips smoothing or sharpening.
  if (Param(p, 1) > 0) SmoothOrSharpen(a, Param(p, 1), ctx);
  ApplyFinishing(a, b, ctx);
  p.doc.drawing = std::move(b);
  ctx.progress(101, 100, 1, 1);
}

// An interrupted run keeps the drawing the user had; the pane shows it again.
template <void (*Shapes)(const Raster&, Raster&, RunContext&)>
void ProcessColouredShapes(Pipeline& p) {
  RunContext ctx = p.context();
  Raster a = p.doc.source, b(a.width(), a.height());
  // The shapes are painted over black.
  b.fill(kBlack);
  Shapes(a, b, ctx);
  if (ctx.aborted()) {
    ctx.showPartial(p.doc.drawing);
    return;
  }
  ApplyFinishing(b, p.doc.drawing, ctx);
}

void ProcessVivify(Pipeline& p) {
  RunContext ctx = p.context();
  Raster a = p.doc.source, b;
  VivifyPhoto(a, b, ctx);
  ApplyFinishing(b, p.doc.drawing, ctx);
}

// The drawing's centred window of the source's size, stretched to it.
void ProcessAlphaBlend(Pipeline& p) {
  RunContext ctx = p.context();
  const int w = p.doc.source.width(), h = p.doc.source.height();
  const int wd = p.doc.drawing.width(), hd = p.doc.drawing.height();
  const int dx = (wd - w) / 2, dy = (hd - h) / 2;
  Raster a = p.doc.source, b(w, h);
  // The window is centred, and an odd difference makes it one pixel larger than the source.
  // Example: a drawing 701 wide over a source 600 wide gives 50..651, 601 pixels stretched to 600.
  CopyRect(b, Rect{0, 0, w, h}, p.doc.drawing, Rect{dx, dy, wd - dx, hd - dy});
  MergeImages(a, b, ctx);
  ApplyFinishing(b, p.doc.drawing, ctx);
}

void ProcessNoFilter(Pipeline& p) {
  RunContext ctx = p.context();
  // The source goes straight to the finishing steps unchanged.
  ApplyFinishing(p.doc.source, p.doc.drawing, ctx);
}

void ProcessSepia(Pipeline& p) {
  RunContext ctx = p.context();
  Raster a = p.doc.source, b;
  VintagePhoto(a, b, ctx);
  ApplyFinishing(b, p.doc.drawing, ctx);
}

// Every entry leaves endsRunningEffect at false.
const DriverSpec kFilterDrivers[] = {
    {5, ProcessPainting2, false, false},
    {6, ProcessPainting3, false, true},
    {7, ProcessPainting4, false, true},
    {10, ProcessColouredShapes<ColouredSquares>, false, false},
    {11, ProcessColouredShapes<ColouredCircles>, false, false},
    {12, ProcessVivify, true, true},
    {13, ProcessAlphaBlend, false, false},
    {14, ProcessNoFilter, false, false},
    {19, ProcessSepia, true, true},
};

}  // namespace

const DriverSpec* FilterDriver(int code) { return FindDriver(kFilterDrivers, code); }

}  // namespace ol
