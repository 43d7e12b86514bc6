/*
 * An invisible modal window: waitFor arms a one-shot timer, makes the window fully transparent and
 * stays in exec until Timer1Timer ends it with kWaitResult.
 */
#include "automation/ui/wait_window.h"

#include <QApplication>
#include <QKeyEvent>

#include "kit/ui/window_alpha.h"

namespace ol::ui {

TForm15::TForm15(QWidget& main)
    : QDialog(&main, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint),
      main_(main),
      timer1_(std::make_unique<PlatformTimer>([this] { Timer1Timer(); }, this)) {
  setFixedSize(52, 65);
  move(-100, 0);
  setWindowTitle(QString());
}

int TForm15::waitFor(int ms) {
  timer1_->setInterval(ms);
  SetWindowAlpha(this, 0);
  return exec();
}

void TForm15::Timer1Timer() {
  timer1_->setInterval(0);
  done(kWaitResult);
}

// Without the base handler Esc never closes the dialog; other keys are dropped.
void TForm15::keyPressEvent(QKeyEvent* e) {
  if (e->key() != Qt::Key_Escape) return;
  QKeyEvent copy(QEvent::KeyPress, e->key(), e->modifiers());
  QApplication::sendEvent(&main_, &copy);
  if (onEscape) onEscape();
}

}  // namespace ol::ui
