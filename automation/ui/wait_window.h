#pragma once
// The wait window TForm15: an invisible modal window that a script run
// shows for a second after "Draw!", so that the effect starts and ends
// inside its modal loop. Esc goes on to the main window.
#include <QDialog>
#include <functional>
#include <memory>

#include "kit/ui/platform_timer.h"

namespace ol::ui {

constexpr int kWaitResult = 127;

class TForm15 : public QDialog {
 public:
  explicit TForm15(QWidget& main);

  // Arms the timer with `ms` and waits modally until it fires.
  int waitFor(int ms);
  PlatformTimer& Timer1() { return *timer1_; }
  // Called after an Esc was passed on to the main window.
  std::function<void()> onEscape;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void Timer1Timer();

  QWidget& main_;
  std::unique_ptr<PlatformTimer> timer1_;
};

}  // namespace ol::ui
