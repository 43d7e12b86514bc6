#pragma once
// The one progress channel of long picture work. The state machine and the
// percent formula live here; a display shows them (the main window's bar,
// label, menu and taskbar button; nothing when headless).
namespace ol {

class ProgressDisplay {
 public:
  virtual ~ProgressDisplay() = default;
  // Hide the status line, show the bar at 0, swap in the running menu.
  virtual void begin() {}
  // Bar position, percentage label and taskbar value.
  virtual void show(int percent) { (void)percent; }
  // Hide the bar, restore the menu, status line and effect-name label.
  virtual void end() {}
};

class ProgressChannel {
 public:
  explicit ProgressChannel(ProgressDisplay* display = nullptr) : display_(display) {}
  void setDisplay(ProgressDisplay* display) { display_ = display; }

  // Acts only while `processing` is set and passes is not 0.
  void ShowProgress(bool processing, int step, int total, int pass, int passes);

  bool running() const { return running_; }
  int position() const { return position_; }

  // ((Step x 101) div Total + (Pass - 1) x 100) div Passes, kept in 0..100.
  // A zero Total counts the pass as done.
  static int Percent(int step, int total, int pass, int passes);

 private:
  ProgressDisplay* display_;
  bool running_ = false;
  int position_ = 0;
};

}  // namespace ol
