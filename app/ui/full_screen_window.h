#pragma once
// TForm7: the source alone on the whole primary screen, until a click or a
// key closes it.
#include <functional>

#include <QDialog>
#include <QImage>

#include "app/pane_geometry.h"

namespace ol::ui {

class TForm7 : public QDialog {
 public:
  explicit TForm7(QWidget* parent);
  void setPicture(const QImage& picture, const Placement& place);
  std::function<void()> onClosed;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void done(int result) override;

 private:
  QImage picture_;
  Placement place_;
};

}  // namespace ol::ui
