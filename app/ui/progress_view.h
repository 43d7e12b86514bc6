#pragma once
// The progress channel's display on the main window: the bar and the
// percentage in place of the status line and effect name, the running
// menu, and the taskbar entry.
#include <functional>

#include <QLabel>
#include <QProgressBar>

#include "app/ui/taskbar_progress.h"
#include "raster/progress.h"

namespace ol::ui {

struct ProgressWidgets {
  QLabel* statusLine;
  QProgressBar* bar;
  QLabel* percentage;
  QLabel* effectName;
  TaskbarProgress* taskbar;
  std::function<void(bool running)> showRunningMenu;
};

class ProgressView : public ProgressDisplay {
 public:
  explicit ProgressView(ProgressWidgets w) : w_(std::move(w)) {}
  void begin() override;
  void show(int percent) override;
  void end() override;

 private:
  ProgressWidgets w_;
};

}  // namespace ol::ui
