// The drawing-parameters window shrinking into a thumbnail on the main
// window and growing back when the pointer enters it.
#include <QMenuBar>
#include <cmath>

#include "kit/ui/pump.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

constexpr int kThumbnailSide = 80;
constexpr QPoint kThumbnailOffset{11, 106};

// A saved side below 100 (a window saved while collapsed) grows back to 525.
int RestoredSide(int saved) { return saved < 100 ? 525 : saved; }

}  // namespace

// Step n of 16..105: a square of 5 n on the way between the saved place
// and the thumbnail's.
void TForm4::animateThumbnail(int n, QPoint target) {
  const int dx = SavedBounds.left() - target.x(), dy = SavedBounds.top() - target.y();
  const int side = 5 * n;
  setFixedSize(side, side);
  move(target.x() + int(std::floor((n - 16) * double(dx) / 89)),
       target.y() + int(std::floor((n - 16) * double(dy) / 89)));
  panel1_->setGeometry(0, 0, side, side);
  panel1_->repaint();
}

// Changing the border re-creates the native window, which hides it.
void TForm4::setBorderless(bool on) {
  const bool shown = isVisible();
  setWindowFlag(Qt::FramelessWindowHint, on);
  if (!shown) return;
  restyling_ = true;
  show();
  restyling_ = false;
}

// A hidden window (a run started with "Draw!") collapses without showing;
// it comes back as the thumbnail when it is shown again.
void TForm4::Image7Click() {
  SavedBounds = geometry();
  SnapshotBitmap = grab();
  Collapsed = true;
  const QPoint target = main_.widget().geometry().topLeft() + kThumbnailOffset;
  menu_->hide();
  setBorderless(true);
  panel1_->setPixmap(SnapshotBitmap);
  panel1_->show();
  panel1_->raise();
  if (isVisible()) {
    for (int n = 105; n >= 16; --n) animateThumbnail(n, target);
  }
  panel1_->setPixmap(
      SnapshotBitmap.scaled(kThumbnailSide, kThumbnailSide, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
  setFixedSize(kThumbnailSide, kThumbnailSide);
  panel1_->setGeometry(0, 0, kThumbnailSide, kThumbnailSide);
  move(target);
  setWindowOpacity(180 / 255.0);
}

void TForm4::recollapse() {
  if (Collapsed && !thumbnailShown()) Image7Click();
}

void TForm4::Image8MouseEnter() {
  if (panel1_->isHidden()) return;
  const QPoint target = main_.widget().geometry().topLeft() + kThumbnailOffset;
  panel1_->setPixmap(SnapshotBitmap);
  for (int n = 16; n <= 105; ++n) animateThumbnail(n, target);
  setBorderless(false);
  menu_->show();
  panel1_->hide();
  setFixedSize(RestoredSide(SavedBounds.width()), RestoredSide(SavedBounds.height()));
  move(SavedBounds.topLeft());
  setWindowOpacity(1.0);
  layoutCode();
}

}  // namespace ol::ui
