#pragma once
// The focused control carries a ring in the window style's highlight colour:
// the base style's own focus marks are too faint to see on the dark styles.

class QWidget;

namespace ol::ui {

// Starts marking the focused control (once per application) and puts the
// ring back after a change of window style, which hides it.
void MarkFocusedControl();

// The ring around `control`, or null when it has none.
QWidget* FocusMarkOf(const QWidget* control);

}  // namespace ol::ui
