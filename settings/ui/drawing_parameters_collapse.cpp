// The drawing-parameters window shrinking into a thumbnail on the main
// window and growing back when the pointer enters it. The thumbnail is a
// picture on the main window that stands for the hidden window, so that no
// window manager has to change the window's border.
#include <QGraphicsOpacityEffect>
#include <cmath>

#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

constexpr int kThumbnailSide = 80;
constexpr QPoint kThumbnailOffset{11, 106};
constexpr int kThumbnailAlpha = 180;

// A saved side below 100 (a window saved while collapsed) grows back to 525.
int RestoredSide(int saved) { return saved < 100 ? 525 : saved; }

}  // namespace

void TForm4::setThumbnailAlpha(int alpha) {
  auto* effect = static_cast<QGraphicsOpacityEffect*>(panel1_->graphicsEffect());
  effect->setOpacity(alpha / 255.0);
}

// Step n of 16..105: a square of 5 n on the way between the saved place
// and the thumbnail's, on the main window.
void TForm4::animateThumbnail(int n, int alpha) {
  const QPoint from = main_.widget().mapFromGlobal(SavedBounds.topLeft());
  const int dx = from.x() - kThumbnailOffset.x(), dy = from.y() - kThumbnailOffset.y();
  const int side = 5 * n;
  panel1_->setGeometry(kThumbnailOffset.x() + int(std::floor((n - 16) * double(dx) / 89)),
                       kThumbnailOffset.y() + int(std::floor((n - 16) * double(dy) / 89)), side, side);
  setThumbnailAlpha(alpha);
  panel1_->repaint();
}

void TForm4::setVisible(bool visible) {
  if (thumbnail_) {
    panel1_->setVisible(visible);
    if (visible) return panel1_->raise();
  }
  QWidget::setVisible(visible);
}

// A hidden window (a run started with "Draw!") collapses without showing;
// it comes back as the thumbnail when it is shown again.
void TForm4::Image7Click() {
  const bool shown = isVisible();
  SavedBounds = geometry();
  SnapshotBitmap = grab();
  Collapsed = true;
  QWidget::setVisible(false);
  thumbnail_ = true;
  panel1_->setPixmap(SnapshotBitmap);
  if (shown) {
    animating_ = true;
    panel1_->show();
    panel1_->raise();
    for (int n = 105; n >= 16; --n) animateThumbnail(n, (n - 45) / 2 + 180);
  }
  panel1_->setPixmap(
      SnapshotBitmap.scaled(kThumbnailSide, kThumbnailSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  panel1_->setGeometry(QRect(kThumbnailOffset, QSize(kThumbnailSide, kThumbnailSide)));
  setThumbnailAlpha(kThumbnailAlpha);
  animating_ = false;
}

void TForm4::recollapse() {
  if (Collapsed && !thumbnailShown()) Image7Click();
}

void TForm4::Image8MouseEnter() {
  if (!thumbnail_ || animating_ || panel1_->isHidden()) return;
  panel1_->setPixmap(SnapshotBitmap);
  animating_ = true;
  for (int n = 16; n <= 105; ++n) animateThumbnail(n, (n + 45) / 2 + 180);
  animating_ = false;
  thumbnail_ = false;
  panel1_->hide();
  setFixedSize(RestoredSide(SavedBounds.width()), RestoredSide(SavedBounds.height()));
  setGeometry(QRect(SavedBounds.topLeft(), size()));
  layoutCode();
  show();
}

}  // namespace ol::ui
