/*
 * The cursor diameter is zoom × size / 120, clamped to 16..250: zoom 100 with size 99 gives 82.
 */
#include "settings/brush_cursor.h"

#include <algorithm>

namespace ol {

int BrushCursorDiameter(int zoomPercent, int brushSize) {
  return std::clamp(zoomPercent * brushSize / 120, 16, 250);
}

}  // namespace ol
