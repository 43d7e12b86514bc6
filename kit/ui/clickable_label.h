#pragma once
// A label that reports clicks and double-clicks of the left button.
#include <functional>

#include <QLabel>
#include <QMouseEvent>

namespace ol::ui {

class ClickableLabel : public QLabel {
 public:
  using QLabel::QLabel;
  std::function<void()> onClick, onDoubleClick;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
};

}  // namespace ol::ui
