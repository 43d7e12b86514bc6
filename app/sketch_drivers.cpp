/*
 * Binds sketch effect codes to routines that produce the document's drawing from its source;
 * SketchDriver finds a code in kSketchDrivers through FindDriver. Each routine takes a RunContext
 * from the pipeline and ends by writing p.doc.drawing. The pencil and halftone routines turn the
 * image, work on the turned copy, turn it back and crop the centre to the source's size.
 */
#include "app/driver_layout.h"
#include "app/drivers.h"
#include "app/pipeline.h"
#include "effects/paint/cartoon_colour_ink.h"
#include "effects/sketch/colour_sobel_sketch.h"
#include "effects/sketch/halftone_lines.h"
#include "effects/sketch/pen_and_ink_sketch.h"
#include "effects/sketch/pen_ink_sketch2.h"
#include "effects/sketch/pencil_sketch.h"
#include "effects/sketch/pencil_sketch5.h"
#include "effects/sketch/sobel_sketch.h"
#include "effects/sketch/texture_pencil_sketch.h"
#include "platform/canvas.h"
#include "raster/finishing.h"
#include "raster/rotate.h"
#include "raster/soften_sharpen.h"

namespace ol {

namespace {

void ProcessPencilSketch(Pipeline& p) {
  RunContext ctx = p.context();
  const int w = p.doc.source.width(), h = p.doc.source.height();
  Raster a, b;  // both take the turned size at once
  // The image is turned 40 degrees before sketching and -40 after, then CropCentred takes the
  // centred w by h of the result back into b.
  RotateImageWithProgress(p.doc.source, a, 40, ctx);
  PencilSketch(a, b, ctx);
  RotateImageWithProgress(b, a, -40, ctx);
  CropCentred(b, a, w, h);
  // Copies column 1 into column 0 for every row except the last; images narrower than 2 pixels are
  // left as they are.
  if (w >= 2)
    for (int y = 0; y <= h - 2; ++y) b.at(0, y) = b.at(1, y);
  Soften(b);
  p.doc.drawing = std::move(b);
}

void ProcessSobelFilter(Pipeline& p) {
  RunContext ctx = p.context();
  SobelSketch(p.doc.source, p.doc.drawing, ctx);
}

void ProcessColourSobel(Pipeline& p) {
  RunContext ctx = p.context();
  ColourSobelSketch(p.doc.source, p.doc.drawing, ctx);
}

// The routines that take a working copy of the source and a new raster.
template <void (*Effect)(Raster&, Raster&, RunContext&)>
void OnWorkingCopy(Pipeline& p) {
  // Works on a copy, so the effect may alter `a` while the source stays intact; `b` starts at the
  // source's size.
  RunContext ctx = p.context();
  Raster a = p.doc.source, b(p.doc.source.width(), p.doc.source.height());
  Effect(a, b, ctx);
  p.doc.drawing = std::move(b);
}

// Calls PencilSketch5 through the exact signature that OnWorkingCopy takes as its template
// argument.
void PencilSketch5OnCopy(Raster& a, Raster& b, RunContext& ctx) { PencilSketch5(a, b, ctx); }

void ProcessPenandInkSketch2(Pipeline& p) {
  RunContext ctx = p.context();
  Raster a = p.doc.source;
  PenInkThreshold(a, ctx);
  SmoothInkLines(a, ctx);
  ApplyFinishing(a, p.doc.drawing, ctx);
}

void ProcessHalfToneLines(Pipeline& p) {
  RunContext ctx = p.context();
  const int w = p.doc.source.width(), h = p.doc.source.height();
  const int angle = p.settings.param(1);
  // The padded source is turned by parameter slot 1; `b` is then reused, resized to the turned
  // size and filled white, so that HalftoneLines draws its lines on a clean page.
  Raster b = PaddedForHalftone(p.doc.source), a;
  RotateImageWithProgress(b, a, angle, ctx);
  b.setSize(a.width(), a.height());
  b.fill(kWhite);
  HalftoneLines(a, b, ctx);
  RotateImageWithProgress(b, a, -angle, ctx);
  CropCentred(b, a, w, h);
  Soften(b);
  Sharpen(b);
  Sharpen(b);
  p.doc.drawing = std::move(b);
  ApplyFinishing(p.doc.drawing, p.doc.drawing, ctx);
}

// The first field is the effect code that FindDriver matches; the same routine may serve several
// codes.
const DriverSpec kSketchDrivers[] = {
    {0, ProcessPencilSketch, false, true},
    {1, ProcessSobelFilter, false, false},
    {2, ProcessColourSobel, false, false},
    {3, OnWorkingCopy<PenAndInkSketch>, false, true},
    {18, OnWorkingCopy<ColourInk>, false, true},
    {21, ProcessPenandInkSketch2, false, true},
    {23, OnWorkingCopy<TexturePencilSketch>, false, true},
    {24, OnWorkingCopy<PencilSketch5OnCopy>, true, true},
    {26, ProcessHalfToneLines, false, true},
};

}  // namespace

const DriverSpec* SketchDriver(int code) { return FindDriver(kSketchDrivers, code); }

}  // namespace ol
