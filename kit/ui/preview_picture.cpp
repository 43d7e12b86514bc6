/*
 * Shows a raster at its own fixed size with an open-hand cursor. It forwards left-button presses
 * and releases, and every mouse move, to optional callbacks, each run guarded.
 */
#include "kit/ui/preview_picture.h"

#include <QMouseEvent>
#include <QPainter>

#include "kit/ui/guarded.h"
#include "kit/ui/raster_image.h"

namespace ol::ui {

PreviewPicture::PreviewPicture(const Raster& picture, QWidget* parent) : QWidget(parent), picture_(picture) {
  setFixedSize(picture.width(), picture.height());
  setCursor(Qt::OpenHandCursor);
}

void PreviewPicture::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // The raster is converted to a QImage again on every paint.
  p.drawImage(0, 0, ToQImage(picture_));
}

void PreviewPicture::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && onPress) Guarded([&] { onPress(e->position().toPoint()); });
}

void PreviewPicture::mouseMoveEvent(QMouseEvent* e) {
  // Moves are forwarded whether or not a button is held, with positions in the widget's own
  // coordinates.
  if (onMove) Guarded([&] { onMove(e->position().toPoint()); });
}

void PreviewPicture::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && onRelease) Guarded(onRelease);
}

}  // namespace ol::ui
