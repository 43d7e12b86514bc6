/*
 * Binds the stroke effect codes 4, 15, 16 and 20 to their routines through kStrokeDrivers, which
 * StrokeDriver searches with FindDriver. Each routine paints from a copy of the document's source
 * into the drawing, then runs ApplyFinishing on the result; for codes 15, 16 and 20 the drawing is
 * both input and output.
 */
#include "app/drivers.h"
#include "app/pipeline.h"
#include "effects/paint/oil_pastel.h"
#include "effects/paint/random_strokes.h"
#include "effects/paint/watercolour_expressive.h"
#include "raster/finishing.h"

namespace ol {

namespace {

void ProcessPainting(Pipeline& p) {
  RunContext ctx = p.context();
  Raster a = p.doc.source, b(a.width(), a.height());
  WatercolourPainting(a, b, ctx);
  ApplyFinishing(b, p.doc.drawing, ctx);
}

void ProcessRandomStrokes(Pipeline& p) {
  RunContext ctx = p.context();
  const EffectSettings& s = p.settings;
  Raster a = p.doc.source;  // the routine raises the contrast of its source
  // Parameter slots 0 to 4 pass through in order, as the effect settings hold them.
  RandomBrushStrokes(a, p.doc.drawing, s.param(0), s.param(1), s.param(2), s.param(3), s.param(4),
                     ctx);
  ApplyFinishing(p.doc.drawing, p.doc.drawing, ctx);
}

void ProcessPencilStrokes(Pipeline& p) {
  RunContext ctx = p.context();
  Raster a = p.doc.source;  // the routine raises the contrast of its source
  OilPastelStrokes(a, p.doc.drawing, ctx);
  ApplyFinishing(p.doc.drawing, p.doc.drawing, ctx);
}

void ProcessExpressivePainting(Pipeline& p) {
  RunContext ctx = p.context();
  // The current drawing is shown and pending events are pumped before the routine starts, so that
  // the view is up to date during the long run.
  p.view.showDrawing(p.doc.drawing);
  p.pump();
  Raster a = p.doc.source;  // the routine raises the contrast of its source
  ExpressivePainting(a, p.doc.drawing, ctx);
  ApplyFinishing(p.doc.drawing, p.doc.drawing, ctx);
}

// The first field of each entry is the effect code that FindDriver matches.
const DriverSpec kStrokeDrivers[] = {
    {4, ProcessPainting, true, true},
    {15, ProcessRandomStrokes, false, false},
    {16, ProcessPencilStrokes, false, false},
    {20, ProcessExpressivePainting, true, true, true},
};

}  // namespace

const DriverSpec* StrokeDriver(int code) { return FindDriver(kStrokeDrivers, code); }

}  // namespace ol
