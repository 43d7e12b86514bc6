#pragma once
// The retouch brush: its size, strength and the tip preview. Owned by the
// retouch-brush window in the running program; the strokes read it.
#include "platform/raster.h"
#include "settings/brush_cursor.h"

namespace ol {

constexpr int kMinBrushSize = 5, kMaxBrushSize = 199;
constexpr int kMinBrushStrength = 5, kMaxBrushStrength = 100;
constexpr int kTipPreviewSide = 200;

struct RetouchBrush {
  int Size = kDefaultBrushSize;  // the tip's side in pixels
  int Strength = 100;            // per cent
  bool Placed = false;           // placed beside the main window once
};

// A wheel notch forward makes the brush 5 pixels smaller, backward larger,
// within the size range.
int WheelBrushSize(int size, int wheelDelta);

// The tip resized to size x size and faded toward white by the strength,
// centred on a white 200 x 200 square.
Raster TipPreview(const Raster& tip, int size, int strength);

}  // namespace ol
