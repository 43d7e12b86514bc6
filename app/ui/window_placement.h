#pragma once
// Where a tool window opens: over the main window and wholly on its screen,
// title bar included; a window larger than the screen keeps its title bar
// and left edge in sight.
#include <QRect>
#include <QWidget>

namespace ol::ui {

// The top-left corner for a frame of `frame`'s size centred on `over`
// and kept inside `area`.
QPoint CentredInside(const QRect& frame, const QRect& over, const QRect& area);

// Moves `window` over the middle of `main`, on main's screen.
void PlaceOver(QWidget& window, const QWidget& main);

}  // namespace ol::ui
