/*
 * Wraps a precise QTimer whose ticks run the handler guarded; setInterval starts, restarts or
 * stops the timer only when the interval actually changes.
 */
#include "kit/ui/platform_timer.h"

#include "kit/ui/guarded.h"

namespace ol::ui {

PlatformTimer::PlatformTimer(std::function<void()> onTick, QObject* parent) : QObject(parent) {
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [onTick = std::move(onTick)] { Guarded(onTick); });
}

void PlatformTimer::setInterval(int ms) {
  if (ms == interval_) return;
  interval_ = ms;
  if (ms == 0) {
    timer_.stop();
  } else {
    timer_.start(ms);
  }
}

}  // namespace ol::ui
