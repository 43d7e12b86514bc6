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

// The frame of `frame`'s corner and size, shrunk to `area` where it is
// larger and moved no more than needed to lie wholly inside it.
QRect FittedInside(const QRect& frame, const QRect& area);

// Puts `window`'s frame corner at `corner` with a client area of
// `clientSize`, as near as lies wholly on the screen that holds its title
// bar (else the first screen), and puts it right again once the window
// manager has framed the window. Where window places are not known
// (Wayland), only the size is set.
void PlaceFrame(QWidget& window, QPoint corner, QSize clientSize);

// The corner of `window`'s frame as the window manager has it.
QPoint FrameCorner(const QWidget& window);

// Whether a placement of `window` still waits for the window manager.
bool PlacementPending(const QWidget& window);

// Moves `window`'s frame against the left or right edge of `anchor`'s
// frame, at the same top, as near as lies wholly on anchor's screen.
void DockBeside(QWidget& window, const QWidget& anchor, bool onLeft);

// Lays `left` and `right` side by side, `anchor` (one of the two) where it
// is unless the pair must move to lie wholly on its screen, and lays them
// again once the window manager has framed the other one.
void DockPair(QWidget& left, QWidget& right, const QWidget& anchor);

// Moves `window` over the middle of `main`, on main's screen (not on Wayland).
void PlaceOver(QWidget& window, const QWidget& main);

// The height free for windows on `main`'s screen (or the first screen).
int AvailableHeight(const QWidget& main);

// Once the window manager has framed a window that is being shown, moves it
// back onto its screen if its frame reaches past an edge.
void KeepOnScreen(QWidget& window);

}  // namespace ol::ui
