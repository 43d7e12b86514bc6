// The main window's side of the batch window: its menu command, the
// visibility the pipeline asks for and the rotate shortcuts it takes away.
#include "app/ui/main_window.h"
#include "automation/ui/batch_window.h"
#include "settings/ui/drawing_parameters_window.h"
#include "kit/ui/window_focus.h"

namespace ol::ui {

void TForm1::setBatchWindow(TForm2* window) {
  form2_ = window;
  program_.pipeline.batchVisible = [this] { return form2_ && form2_->isVisible(); };
}

void TForm1::Batchprocessing1Click() {
  if (!form2_) return;
  if (form4_ && form4_->isShown()) form4_->hide();
  BringToFront(*form2_);
}

void TForm1::setRotateShortcuts(bool on) {
  rotateleft1_->setShortcut(on ? QKeySequence(Qt::Key_L) : QKeySequence());
  rotateright1_->setShortcut(on ? QKeySequence(Qt::Key_R) : QKeySequence());
}

}  // namespace ol::ui
