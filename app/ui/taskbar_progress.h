#pragma once
// Progress on the program's launcher or taskbar entry, where the desktop
// shows one: the launcher-entry signal on the session bus. Without a
// session bus it does nothing.
namespace ol::ui {

class TaskbarProgress {
 public:
  TaskbarProgress();
  bool available() const { return available_; }
  void setValue(int percent);
  void clear();

 private:
  void send(double progress, bool visible);
  bool available_ = false;
};

}  // namespace ol::ui
