#pragma once
// The Edit menu's direct changes to the pictures: quarter turns of both,
// swapping source and drawing, automatic contrast of the source and
// resampling both to one size.
#include "app/program.h"

namespace ol {

// Both pictures a quarter turn in place: clockwise for 90, else
// counter-clockwise. Not recorded.
void RotateBoth(Document& doc, int angle);

// Source and drawing change places; the drawing then counts as an
// unprocessed copy. Both are recorded, the source first.
void SwapImages(Program& program);

// Histogram equalisation and local contrast of the source, recorded. The
// source changes only once both steps have succeeded.
void AutomaticContrast(Program& program);

// Raises for a resize target past the raster limits, before any pixel
// memory is taken.
void CheckResizeTarget(int w, int h);

// Both pictures resampled to w x h, when both exceed 1; not recorded (the
// resize window records them). Returns whether it resampled.
bool ResizeBoth(Document& doc, int w, int h);

}  // namespace ol
