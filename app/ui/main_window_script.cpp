// The main window's script command.
#include "app/ui/main_window.h"
#include "automation/ui/script_window.h"

namespace ol::ui {

void TForm1::Script1Click() {
  if (!form14_) {
    form14_ = new TForm14(*this);
    form14_->setAttribute(Qt::WA_ShowWithoutActivating);
  }
  form14_->show();
  form14_->raise();
}

// The menu's command (F5) also gives the window the keyboard, so that the
// script can be built from the keys.
void TForm1::scriptCommand() {
  Script1Click();
  form14_->activateWindow();
}

}  // namespace ol::ui
