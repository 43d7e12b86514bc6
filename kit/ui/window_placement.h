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

// The top-left corner that keeps `frame` inside `area`, moving it no more
// than needed.
QPoint KeptInside(const QRect& frame, const QRect& area);

// Moves `window` over the middle of `main`, on main's screen.
void PlaceOver(QWidget& window, const QWidget& main);

// The height free for windows on `main`'s screen (or the first screen).
int AvailableHeight(const QWidget& main);

// Once the window manager has framed a window that is being shown, moves it
// back onto its screen if its frame reaches past an edge.
void KeepOnScreen(QWidget& window);

}  // namespace ol::ui
