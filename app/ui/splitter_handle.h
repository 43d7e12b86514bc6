#pragma once
// The handle between the two panes. Dragging it with the left button asks
// for a guide line; releasing reports where; a double-click asks for equal
// panes.
#include <functional>

#include <QWidget>

namespace ol::ui {

class SplitterHandle : public QWidget {
 public:
  explicit SplitterHandle(QWidget* parent);
  static constexpr int kWidth = 8;

  std::function<void(int x)> onDrag, onRelease;  // x relative to the handle
  std::function<void()> onDoubleClick;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
};

}  // namespace ol::ui
