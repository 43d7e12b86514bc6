#pragma once
// Bringing a window to the front. A Wayland compositor gives the focus to
// a window it maps and takes any other request for it from a program as a
// call for the user's attention; an X window manager lets the program move
// the focus.
class QWidget;

namespace ol::ui {

// The user's command for `window`: shows it, or raises and activates it
// when it is already open and another window covers it.
void BringToFront(QWidget& window);

// Activates `window` where the program may move the focus on its own;
// elsewhere the focus stays where the user put it.
void ActivateQuietly(QWidget& window);

}  // namespace ol::ui
