/*
 * A frameless, always-on-top modal window that paints one picture into a given Placement over the
 * charcoal background. Any mouse press or key closes it, and onClosed runs after it closes.
 */
#include "app/ui/full_screen_window.h"

#include <QPainter>

#include "app/ui/window_styles.h"

namespace ol::ui {

TForm7::TForm7(QWidget* parent) : QDialog(parent) {
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
  setModal(true);
}

void TForm7::setPicture(const QImage& picture, const Placement& place) {
  picture_ = picture;
  place_ = place;
  update();
}

void TForm7::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QImage& bg = PaneBackground(WindowStyle::Charcoal);
  // The background image is centred only when it covers the whole window; otherwise flat grey
  // fills the window.
  if (bg.width() >= width() && bg.height() >= height()) {
    p.drawImage((width() - bg.width()) / 2, (height() - bg.height()) / 2, bg);
  } else {
    p.fillRect(rect(), QColor(0x2A, 0x2A, 0x2A));
  }
  if (!picture_.isNull()) p.drawImage(QRect(place_.left, place_.top, place_.width, place_.height), picture_);
}

void TForm7::mousePressEvent(QMouseEvent*) { close(); }

void TForm7::keyPressEvent(QKeyEvent*) { close(); }

void TForm7::done(int result) {
  // Runs after QDialog::done(), so the window is already hidden when onClosed fires.
  QDialog::done(result);
  if (onClosed) onClosed();
}

}  // namespace ol::ui
