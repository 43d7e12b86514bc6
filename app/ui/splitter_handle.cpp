/*
 * A thin, fixed-width handle painted with five grip dots, which reports left-button releases and
 * double-clicks to its owner's callbacks.
 */
#include "app/ui/splitter_handle.h"

#include <QMouseEvent>
#include <QPainter>

namespace ol::ui {

SplitterHandle::SplitterHandle(QWidget* parent) : QWidget(parent) {
  setCursor(Qt::SplitHCursor);
  setFixedWidth(kWidth);
}

void SplitterHandle::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  QColor grip = palette().color(QPalette::WindowText);
  grip.setAlpha(70);
  p.setPen(Qt::NoPen);
  p.setBrush(grip);
  // Five dots six pixels apart, centred in the handle, in the text colour at alpha 70.
  for (int i = -2; i <= 2; ++i) p.drawEllipse(QPointF(width() / 2.0, height() / 2.0 + i * 6), 1.2, 1.2);
}

void SplitterHandle::mouseReleaseEvent(QMouseEvent* e) {
  // The x can be negative or beyond kWidth when the button is released away from the handle.
  if (e->button() == Qt::LeftButton && onRelease) onRelease(int(e->position().x()));
}

void SplitterHandle::mouseDoubleClickEvent(QMouseEvent*) {
  if (onDoubleClick) onDoubleClick();
}

}  // namespace ol::ui
