/*
 * Runs the left button's click and double-click callbacks through Guarded, then passes each event
 * on to QLabel's own handling.
 */
#include "kit/ui/clickable_label.h"

#include "kit/ui/guarded.h"

namespace ol::ui {

void ClickableLabel::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && onClick) Guarded(onClick);
  QLabel::mousePressEvent(e);
}

void ClickableLabel::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton && onDoubleClick) Guarded(onDoubleClick);
  QLabel::mouseDoubleClickEvent(e);
}

}  // namespace ol::ui
