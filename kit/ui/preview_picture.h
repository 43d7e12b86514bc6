#pragma once
// The live preview's picture: shows the preview raster and reports the
// left button's press, drag and release.
#include <functional>

#include <QWidget>

#include "platform/raster.h"

namespace ol::ui {

class PreviewPicture : public QWidget {
 public:
  PreviewPicture(const Raster& picture, QWidget* parent);
  std::function<void(QPoint)> onPress, onMove;
  std::function<void()> onRelease;

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  const Raster& picture_;
};

}  // namespace ol::ui
