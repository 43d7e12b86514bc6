/*
 * Binds the stylised effect codes to their routines through kStylisedDrivers, which StylisedDriver
 * searches with FindDriver. Each routine runs its effect from a copy of the source into a second
 * raster, then ApplyFinishing writes that raster into the document's drawing.
 */
#include "app/drivers.h"
#include "app/pipeline.h"
#include "effects/paint/cartoon.h"
#include "effects/paint/emergence.h"
#include "effects/paint/region_growing.h"
#include "effects/paint/shaded_triangles.h"
#include "raster/finishing.h"

namespace ol {

namespace {

// The running program builds the paint texture tables when the
// drawing-parameters window is first activated; a silent run never
// activates it.
void ProcessRegionGrowing(Pipeline& p) {
  RunContext ctx = p.context();
  const Raster a = p.doc.source;
  Raster b;
  // Codes 8 and 9 share this routine: EffectIndex 8 selects the watercolour kind, and 9 selects
  // impasto.
  RegionGrowingPaint(a, b, p.settings.EffectIndex == 8 ? PaintKind::Watercolour : PaintKind::Impasto, ctx);
  ApplyFinishing(b, p.doc.drawing, ctx);
}

void ProcessCartoonify(Pipeline& p) {
  RunContext ctx = p.context();
  const Raster a = p.doc.source;
  Raster b;
  Cartoonify(a, b, ctx);
  ApplyFinishing(b, p.doc.drawing, ctx);
}

template <void (*Effect)(Raster&, Raster&, RunContext&)>
void ProcessEmergence(Pipeline& p) {
  RunContext ctx = p.context();
  // `b` also starts as the source, so the effect draws over a copy of the picture instead of a
  // blank raster.
  Raster a = p.doc.source, b = p.doc.source;
  Effect(a, b, ctx);
  ApplyFinishing(b, p.doc.drawing, ctx);
}

// Codes 8 and 9 map to the same routine, which tells them apart by EffectIndex.
const DriverSpec kStylisedDrivers[] = {
    {8, ProcessRegionGrowing, true, true},
    {9, ProcessRegionGrowing, true, true},
    {17, ProcessCartoonify, true, true},
    {22, ProcessEmergence<RandomPolygons>, true, true, true},
    {25, ProcessEmergence<ShadedTriangles>, true, true, true},
};

}  // namespace

const DriverSpec* StylisedDriver(int code) { return FindDriver(kStylisedDrivers, code); }

}  // namespace ol
