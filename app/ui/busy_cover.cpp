/*
 * A click-through overlay: cover() places, raises and shows it and starts a 40 ms timer whose
 * ticks turn a 100-degree arc 12 degrees and repaint; uncover() stops the timer and hides it.
 */
#include "app/ui/busy_cover.h"

#include <QPainter>

namespace ol::ui {

BusyCover::BusyCover(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
  turn_.setInterval(40);
  connect(&turn_, &QTimer::timeout, this, [this] {
    // One full turn takes 30 ticks, which is 1.2 s.
    angle_ = (angle_ + 12) % 360;
    update();
  });
}

void BusyCover::cover(const QRect& area, bool dim) {
  dim_ = dim;
  setGeometry(area);
  raise();
  show();
  turn_.start();
}

void BusyCover::uncover() {
  turn_.stop();
  hide();
}

void BusyCover::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  if (dim_) p.fillRect(rect(), QColor(20, 22, 26, 90));
  const int side = 64;
  const QRectF ring(width() / 2.0 - side / 2.0, height() / 2.0 - side / 2.0, side, side);
  p.setPen(QPen(QColor(255, 255, 255, 60), 7));
  p.drawEllipse(ring);
  p.setPen(QPen(QColor(255, 255, 255, 220), 7, Qt::SolidLine, Qt::RoundCap));
  // Qt measures arc angles in sixteenths of a degree, and the negated start makes the arc move
  // clockwise as angle_ grows.
  p.drawArc(ring, -angle_ * 16, 100 * 16);
}

}  // namespace ol::ui
