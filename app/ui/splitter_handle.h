#pragma once
// The handle between the two panes. Releasing the left button reports
// where; a double-click asks for equal panes.
#include <functional>

#include <QWidget>

namespace ol::ui {

class SplitterHandle : public QWidget {
 public:
  explicit SplitterHandle(QWidget* parent);
  static constexpr int kWidth = 8;

  std::function<void(int x)> onRelease;  // x relative to the handle
  std::function<void()> onDoubleClick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
};

}  // namespace ol::ui
