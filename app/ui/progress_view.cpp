/*
 * During a run, the bar and percentage take the place of the status line and effect name, and the
 * swap is undone at the end. The running menu and the taskbar entry are toggled along with it.
 */
#include "app/ui/progress_view.h"

namespace ol::ui {

void ProgressView::begin() {
  w_.statusLine->hide();
  w_.bar->setValue(0);
  w_.bar->show();
  w_.effectName->hide();
  w_.percentage->show();
  w_.showRunningMenu(true);
}

void ProgressView::show(int percent) {
  w_.bar->setValue(percent);
  w_.percentage->setText(QString::number(w_.bar->value()) + QLatin1Char('%'));
  w_.taskbar->setValue(w_.bar->value());
}

void ProgressView::end() {
  w_.bar->hide();
  w_.statusLine->show();
  w_.showRunningMenu(false);
  w_.taskbar->clear();
  w_.percentage->hide();
  w_.effectName->show();
}

}  // namespace ol::ui
