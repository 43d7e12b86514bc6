#pragma once
// A timer with the desktop platform's semantics: a non-zero interval starts
// it, setting the interval it already has does not restart the countdown,
// and interval 0 stops it. The handler runs guarded; a handler that wants a
// single shot stops its own timer first.
#include <functional>

#include <QObject>
#include <QTimer>

namespace ol::ui {

class PlatformTimer : public QObject {
 public:
  explicit PlatformTimer(std::function<void()> onTick, QObject* parent = nullptr);

  void setInterval(int ms);
  int interval() const { return interval_; }
  bool running() const { return interval_ != 0; }

 private:
  QTimer timer_;
  int interval_ = 0;
};

}  // namespace ol::ui
