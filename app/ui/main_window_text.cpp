// The main window's side of the text window: showing it, the shortcuts
// that typing must not trigger, and recording what it draws.
#include "app/ui/main_window.h"
#include "dialogs/ui/text_window.h"
#include "kit/ui/window_focus.h"

namespace ol::ui {

void TForm1::Ajoutdetexte1Click() {
  if (program_.flags.Processing || !form9_) return;
  BringToFront(*form9_);
}

void TForm1::setTypingShortcuts(bool on) {
  copy1_->setShortcut(on ? QKeySequence(Qt::CTRL | Qt::Key_C) : QKeySequence());
  paste1_->setShortcut(on ? QKeySequence(Qt::CTRL | Qt::Key_V) : QKeySequence());
  rotateleft1_->setShortcut(on ? QKeySequence(Qt::Key_L) : QKeySequence());
  rotateright1_->setShortcut(on ? QKeySequence(Qt::Key_R) : QKeySequence());
}

void TForm1::SaveToHistory(int kind) {
  program_.history.SaveToHistory(kind, program_.doc, program_.pipeline.effectListText());
  refreshUndoRedo();
}

}  // namespace ol::ui
