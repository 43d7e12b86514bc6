#pragma once
// The toolbar's 17 icons, drawn as line art in the style's colours.
#include <QPixmap>

#include "app/ui/window_styles.h"

namespace ol::ui {

// Icon 1..17; `active` false gives the greyed look (undo and redo).
QPixmap ToolbarIcon(int number, bool active, const StyleColours& colours, qreal pixelRatio);

}  // namespace ol::ui
