#pragma once
// The window that a message box or file, font or colour dialog belongs to,
// and the road every modal window takes to come above the program's other
// windows: the tool windows that stay on top included, so that a modal
// window never hides behind one while it blocks them all.
#include <QDialog>
#include <QWidget>

namespace ol::ui {

// From now on, every modal window that shows is made transient for the
// topmost shown window of the program before the window manager maps it
// (which then stacks it above that window) and asks for the focus; once
// hidden it belongs to its parent again. While a modal window shows, it is
// put back on top and given the keyboard back whenever another window of
// the program comes above it or takes the focus. Also follows which window
// was last active.
void KeepModalsOnTop();

// The topmost shown window of the program, as the window manager stacks
// them; where it does not tell, the modal window, else the active one,
// else the last active one that is still shown, else the topmost by the
// windows' hints. A window that cannot be seen (a transparent one) is
// never the owner.
QWidget* DialogOwner();

// Keeps `dialog` above every window of the program, the tool windows that
// stay on top included, and out of the record of active windows.
void KeepAboveProgram(QDialog& dialog);

}  // namespace ol::ui
