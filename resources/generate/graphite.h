#pragma once
// Graphite laid with a pencil. The paper's tooth is a height field; the lead
// touches only the spots that reach above the depth its pressure presses it
// to, so light strokes grey the peaks and leave the valleys white, and each
// further stroke fills a little more of the tooth. Where graphite already
// lies thick the lead slides over it and adds less, so the darks stay an
// even layer of strokes rather than a speckle of pile-ups.
#include "resources/generate/field.h"

namespace ol::gen {

struct PencilStroke {
  double x, y;      // start
  double angle;     // radians, along the stroke
  double length;    // pixels
  double radius;    // half the lead's width
  double pressure;  // 0..1 at the full middle of the stroke
  double bend;      // sideways bulge at the middle, pixels
  double lift;      // part of the length over which the lead is lifted
};

// Heights 0 (valley) .. 1 (peak) of a paper's grain of cells about cellW x
// cellH pixels, wrapping.
Field PaperTooth(int w, int h, double cellW, double cellH, PictureRandom& rng);
// Adds the graphite one stroke leaves on `tooth` to `graphite`, wrapping:
// pressure lands full, wavers a little and fades where the lead is lifted.
void DrawPencilStroke(Field& graphite, const Field& tooth, const PencilStroke& s);

}  // namespace ol::gen
