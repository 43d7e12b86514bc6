#pragma once
// The stamp painter: random stamps of a shrinking brush, turned at random,
// each in the picture's mean colour under it and kept only when it brings
// the canvas closer to the picture; then the edges and the remaining colour
// errors are darkened.
#include <cstdint>

#include "platform/canvas.h"
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Painting 7 (brushstrokes)" and the brushstroke frame. Raises Src's
// contrast in place; Dst takes Src's size. Seeds the generator from the
// clock. Clears the busy flag at its normal end.
void RandomBrushStrokes(Raster& src, Raster& dst, int minSize, int maxSize, int count, int edgeIntensity,
                        int precision, RunContext& ctx);

// The stroke budget: (area div 2) x count div ((max - min) div 100 + 1) x
// `factor`, capped at `cap`, then tripled when `tripled`.
std::int64_t StrokeBudget(std::int64_t area, int minSize, int maxSize, int count, int factor,
                          std::int64_t cap, bool tripled);

// What the two stamp painters set differently.
struct StampSettings {
  bool pastel = false;  // the oil pastel's stamp, cadence and last steps
  int minSize = 0;      // the pastel reads p1 live instead
  int maxSize = 0;
  int precision = 0;       // the bias of the error before a stamp
  int edgeIntensity = 0;   // the pastel reads p4 live instead
  int acceptance = 0;      // a stamp is kept below (error before shr 10) x this
  int tolerance = 0;       // a start point differs from the canvas by this in some channel
  std::int64_t total = 0;  // the stroke budget
  Bgr ground = kWhite;
  bool initial = false;  // judge against a fixed error, advance the steps on 16 in 100
  bool edges = true;     // darken along the picture's gradient strokes
};

// The brush-sized window of a turned patch that goes back onto the brush,
// centred on the patch; it reaches past the patch (which reads as white
// there) when the turned bounds are smaller than the brush.
Rect TurnedTipWindow(int patchW, int patchH, int brushW, int brushH);

// The engine of both painters, from the ground fill on.
void PaintStamps(const Raster& src, Raster& dst, const StampSettings& settings, RunContext& ctx);

}  // namespace ol
