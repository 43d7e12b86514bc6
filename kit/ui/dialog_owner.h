#pragma once
// The window that a message box or file, font or colour dialog belongs to:
// the one that asked, even when the focus has just left every window (a
// file dialog closing), so that the box never goes behind a tool window.
#include <QDialog>
#include <QWidget>

namespace ol::ui {

// Starts following which of the program's windows was last active.
void FollowActiveWindows();

// The modal window, else the active one, else the last active one that is
// still shown, else the topmost shown window of the program.
QWidget* DialogOwner();

// Keeps `dialog` above every window of the program, the tool windows that
// stay on top included, gives it the focus whenever it shows, and keeps it
// out of the record of active windows.
void KeepAboveProgram(QDialog& dialog);

}  // namespace ol::ui
