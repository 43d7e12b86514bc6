#include "kit/ui/focus_mark.h"

#include <QApplication>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>

namespace ol::ui {

namespace {

// Placed by QFocusFrame just outside the control and masked to a ring.
class FocusRing : public QFocusFrame {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Highlight));
  }
};

class FocusTracker : public QObject {
 public:
  FocusTracker() : QObject(qApp) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { follow(now); });
  }

  void follow(QWidget* control) {
    // The ring lives among the control's siblings and dies with their parent.
    if (!ring_) ring_ = new FocusRing;
    ring_->setWidget(nullptr);
    // A window may park the focus on a panel that takes no keys: no ring there.
    if (control && control->focusPolicy() != Qt::NoFocus) ring_->setWidget(control);
  }

  QWidget* ringAround(const QWidget* control) const {
    return ring_ && ring_->widget() == control && ring_->isVisible() ? ring_.data() : nullptr;
  }

 private:
  QPointer<FocusRing> ring_;
};

QPointer<FocusTracker> tracker;

}  // namespace

void MarkFocusedControl() {
  if (!tracker) tracker = new FocusTracker;
  tracker->follow(QApplication::focusWidget());
}

QWidget* FocusMarkOf(const QWidget* control) { return tracker ? tracker->ringAround(control) : nullptr; }

}  // namespace ol::ui
