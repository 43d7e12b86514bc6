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

}  // namespace ol::ui
