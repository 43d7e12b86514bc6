#pragma once
// The manual brush's cursor: a white circle with a black circle just inside
// it and a 7-pixel black cross at its centre, transparent elsewhere.
#include <QCursor>

#include "settings/brush_cursor.h"

namespace ol::ui {

QCursor BrushCursor(int zoomPercent, int brushSize = kDefaultBrushSize);

}  // namespace ol::ui
