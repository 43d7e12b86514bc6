#pragma once
// A line drawn with a dip pen: a bowed, slightly tilted path that wavers a
// little as the hand does, its width following the pressure, swelling where
// the nib lands and thinning where it is lifted. Ink covers the paper fully,
// so lines join by the larger cover.
#include "resources/generate/field.h"

namespace ol::gen {

struct PenLine {
  double x, y;       // start
  double dx, dy;     // unit direction
  double length;     // pixels
  double bow;        // sideways bulge at the middle, pixels
  double weight;     // width at full pressure, as a share of the drawn width
  double liftShare;  // part of the length over which the nib is lifted
  double wave;       // phase of the slow change of pressure
  double waver;      // sideways wavering of the hand, pixels
};

// Raises `cover` (0..1, wrapping) to the line's anti-aliased cover, its full
// pressure width being `width` pixels.
void InkPenLine(Field& cover, const PenLine& line, double width);

}  // namespace ol::gen
