/*
 * Keeps each child's left-to-right position in placed_, and show works out the real position from
 * it, mirroring x in a right-to-left window. An event filter on the window and on each placed
 * child calls show again after a resize or a change of direction. A child's destruction drops its
 * entry.
 */
#include "kit/ui/fixed_placement.h"

#include <QEvent>
#include <QWidget>

namespace ol::ui {

FixedPlacement::FixedPlacement(QWidget& window) : QObject(&window), window_(window) {
  window_.installEventFilter(this);
}

void FixedPlacement::place(QWidget& child, const QRect& where) {
  child.resize(where.size());
  move(child, where.topLeft());
}

void FixedPlacement::move(QWidget& child, QPoint to) {
  // The filter and the destroyed hook are added only when a child is first placed, so moving it
  // again adds neither twice.
  if (!placed_.contains(&child)) {
    child.installEventFilter(this);
    connect(&child, &QObject::destroyed, this, [this, &child] { placed_.remove(&child); });
  }
  placed_[&child] = to;
  show(child);
}

QRect FixedPlacement::where(const QWidget& child) const {
  return QRect(placed_.value(const_cast<QWidget*>(&child), child.pos()), child.size());
}

void FixedPlacement::show(QWidget& child) const {
  QPoint at = placed_.value(&child);
  // Example: a window 400 wide with a child 100 wide at x 20 puts the child at 400 - 20 - 100 =
  // 280.
  if (window_.layoutDirection() == Qt::RightToLeft) at.setX(window_.width() - at.x() - child.width());
  child.move(at);
}

bool FixedPlacement::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::Resize && type != QEvent::LayoutDirectionChange) return false;
  if (watched == &window_) {
    for (auto it = placed_.begin(); it != placed_.end(); ++it) show(*it.key());
  } else if (auto* child = qobject_cast<QWidget*>(watched); child && placed_.contains(child)) {
    show(*child);
  }
  return false;
}

}  // namespace ol::ui
