#pragma once
// The size of the manual brush's round cursor: the brush's footprint on
// the screen at the current zoom, within limits a cursor can take.
namespace ol {

// The retouch brush's size until the user changes it.
constexpr int kDefaultBrushSize = 99;

// The circle's diameter d; the cursor picture is d + 1 pixels square.
int BrushCursorDiameter(int zoomPercent, int brushSize = kDefaultBrushSize);

}  // namespace ol
