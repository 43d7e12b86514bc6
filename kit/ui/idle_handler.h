#pragma once
// The application's idle handler: runs when the main loop is about to wait
// for messages, at pump depth 0 and while no message box or file dialog is
// open. Inside long work (a pump) it never runs.
#include <functional>

#include <QObject>

namespace ol::ui {

class IdleHandler : public QObject {
 public:
  explicit IdleHandler(std::function<void()> onIdle, QObject* parent = nullptr);

 private:
  void aboutToBlock();
  std::function<void()> onIdle_;
  bool running_ = false;
};

}  // namespace ol::ui
