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

// Shows `window` once the keyboard has come to a shown window of the
// program. On Wayland the window that takes the keyboard from one that
// closed asks the compositor to activate it (Qt does so whenever the focus
// moves): a window mapped before that request would lose the focus to it,
// or see it flagged as asking for attention.
void ShowOnceFocusLands(QWidget& window);

}  // namespace ol::ui
