/*
 * Draws one pane: the style's background over the whole widget, then, when the picture is visible,
 * an optional shadow, the picture at placement_ and any crop selection. The picture is drawn from
 * a scaled pixmap cached for each placement size. setPicture and size changes drop that cache, and
 * updatePicturePart patches it in place. Input events reach the owner's handlers, each one only
 * when it is set.
 */
#include "app/ui/pane_widget.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLinearGradient>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "kit/ui/guarded.h"
#include "app/ui/window_styles.h"

namespace ol::ui {

namespace {
// The limit is 4096 × 4096 = 16,777,216 pixels. A 5000 × 4000 placement gets no cache, so
// paintEvent rescales just its visible part on every paint.
constexpr qint64 kMaxCachedPixels = qint64{4096} * 4096;
}  // namespace

PaneWidget::PaneWidget(QWidget* parent) : QWidget(parent) {
  // paintBackground always covers the whole widget, so Qt need not clear it before painting.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Tracking makes onMove fire for moves made with no button held.
  setMouseTracking(true);
}

void PaneWidget::setPicture(const QImage& picture) {
  picture_ = picture;
  // The next paint rebuilds the scaled copy for the new picture.
  scaled_ = QPixmap();
  update();
}

void PaneWidget::updatePicturePart(const QImage& part, QPoint at) {
  if (picture_.isNull() || part.isNull()) return;
  {
    QPainter p(&picture_);
    p.drawImage(at, part);
  }
  // A 1000-wide picture placed 500 wide gives sx = 0.5, so a part at x = 200 that is 100 wide
  // lands at x = 100, 50 wide, in the scaled copy.
  const qreal sx = qreal(placement_.width) / picture_.width();
  const qreal sy = qreal(placement_.height) / picture_.height();
  const QRectF target(at.x() * sx, at.y() * sy, part.width() * sx, part.height() * sy);
  if (!scaled_.isNull()) {
    QPainter p(&scaled_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, sx < 1);
    p.drawImage(target, part);
  }
  // Repaints only the changed area, shifted by the placement's offset and grown by one pixel each
  // way to cover rounded edges.
  update(target.translated(placement_.left, placement_.top).toAlignedRect().adjusted(-1, -1, 1, 1));
}

void PaneWidget::setPlacement(const Placement& p) {
  bool resized = p.width != placement_.width || p.height != placement_.height;
  placement_ = p;
  if (resized) scaled_ = QPixmap();
  update();
}

void PaneWidget::setWindowStyle(WindowStyle style) {
  style_ = style;
  update();
}

void PaneWidget::setShadowSuppressed(bool on) {
  if (shadowSuppressed_ == on) return;
  shadowSuppressed_ = on;
  update();
}

void PaneWidget::setPictureVisible(bool on) {
  pictureVisible_ = on;
  update();
}

void PaneWidget::setSelection(const QImage& highlight, const QRect& area) {
  selectionPicture_ = highlight;
  selection_ = area;
  update();
}

void PaneWidget::clearSelection() { setSelection(QImage(), QRect()); }

// Scaled once per size while the scaled copy stays modest; small zooms are
// smoothed, large ones keep their pixels.
const QPixmap& PaneWidget::scaledPicture() {
  const qint64 area = qint64(placement_.width) * placement_.height;
  // Empty placements and those above kMaxCachedPixels leave scaled_ null, and paintEvent then
  // draws from picture_ instead.
  if (scaled_.isNull() && !picture_.isNull() && area > 0 && area <= kMaxCachedPixels) {
    QSize size(placement_.width, placement_.height);
    if (size == picture_.size()) {
      scaled_ = QPixmap::fromImage(picture_);
    } else {
      auto mode = size.width() < picture_.width() ? Qt::SmoothTransformation : Qt::FastTransformation;
      scaled_ = QPixmap::fromImage(picture_.scaled(size, Qt::IgnoreAspectRatio, mode));
    }
  }
  return scaled_;
}

void PaneWidget::paintBackground(QPainter& p) {
  const QImage& bg = PaneBackground(style_);
  // A background smaller than the pane in either direction is stretched over it. Otherwise it is
  // centred, so 1200 wide in an 800-wide pane starts at x = -200.
  if (bg.width() < width() || bg.height() < height()) {
    p.drawImage(rect(), bg);
  } else {
    p.drawImage((width() - bg.width()) / 2, (height() - bg.height()) / 2, bg);
  }
}

void PaneWidget::paintShadow(QPainter& p, const QRect& r) {
  const int d = ShadowDepth(r.height());
  if (d <= 0) return;
  auto band = [&](QRectF area, QPointF from, QPointF to) {
    QLinearGradient g(from, to);
    g.setColorAt(0, QColor(0, 0, 0, 120));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(area, g);
  };
  const qreal right = r.x() + r.width(), bottom = r.y() + r.height();
  // Both bands start 2d in from the picture's left and top edges and fade from alpha 120 to 0 over
  // d pixels. A radial fade fills the corner where they meet.
  band(QRectF(r.x() + 2 * d, bottom, r.width() - 2 * d, d), {0, bottom}, {0, bottom + d});
  band(QRectF(right, r.y() + 2 * d, d, r.height() - 2 * d), {right, 0}, {right + d, 0});
  QRadialGradient corner(QPointF(right, bottom), d);
  corner.setColorAt(0, QColor(0, 0, 0, 120));
  corner.setColorAt(1, QColor(0, 0, 0, 0));
  p.fillRect(QRectF(right, bottom, d, d), corner);
}

void PaneWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  paintBackground(p);
  if (!pictureVisible_) return;
  QRect r(placement_.left, placement_.top, placement_.width, placement_.height);
  if (!shadowSuppressed_ && HasShadow(placement_, paneSize())) paintShadow(p, r);
  const QPixmap& picture = scaledPicture();
  if (!picture.isNull()) {
    p.drawPixmap(r.topLeft(), picture);
  } else if (!picture_.isNull() && !r.isEmpty()) {
    // Too large to keep scaled: draw only the part that shows.
    QRect shown = r.intersected(rect());
    // When uncached, the pane-to-picture scale applies: a 1000-pixel picture placed 2000 wide at x
    // = -100 gives sx = 0.5, so pane x = 0 is read from picture x = 50.
    qreal sx = qreal(picture_.width()) / r.width(), sy = qreal(picture_.height()) / r.height();
    QRectF from((shown.x() - r.x()) * sx, (shown.y() - r.y()) * sy, shown.width() * sx, shown.height() * sy);
    p.drawImage(QRectF(shown), picture_, from);
  }
  if (!selectionPicture_.isNull() && !picture_.isNull()) paintSelection(p, r);
}

void PaneWidget::paintSelection(QPainter& p, const QRect& r) {
  const qreal sx = qreal(r.width()) / picture_.width(), sy = qreal(r.height()) / picture_.height();
  auto toPane = [&](int x, int y) { return QPointF(r.x() + x * sx, r.y() + y * sy); };
  const QRect& a = selection_;
  p.drawImage(QRectF(toPane(a.left(), a.top()), toPane(a.left() + a.width(), a.top() + a.height())),
              selectionPicture_, QRectF(a));
  // The outline reaches one picture pixel past the area's right and bottom edges, and the
  // one-pixel shrink keeps the stroke inside that column and row.
  QRect outline =
      QRectF(toPane(a.left(), a.top()), toPane(a.left() + a.width() + 1, a.top() + a.height() + 1))
          .toAlignedRect();
  p.setPen(QPen(Qt::black, 0, Qt::DotLine));
  // White fills the gaps between the black dots, so the outline shows on light and dark pictures
  // alike.
  p.setBackgroundMode(Qt::OpaqueMode);
  p.setBackground(Qt::white);
  p.setBrush(Qt::NoBrush);
  p.drawRect(outline.adjusted(0, 0, -1, -1));
}

void PaneWidget::mousePressEvent(QMouseEvent* e) {
  if (onPress) Guarded([&] { onPress(e); });
}
void PaneWidget::mouseMoveEvent(QMouseEvent* e) {
  if (onMove) Guarded([&] { onMove(e); });
}
void PaneWidget::mouseReleaseEvent(QMouseEvent* e) {
  if (onRelease) Guarded([&] { onRelease(e); });
}
void PaneWidget::mouseDoubleClickEvent(QMouseEvent* e) {
  if (onDoubleClick) Guarded([&] { onDoubleClick(e); });
}
void PaneWidget::enterEvent(QEnterEvent*) {
  if (onEnter) onEnter();
}

void PaneWidget::dragEnterEvent(QDragEnterEvent* e) {
  // Accepting here is what allows a drop, so panes without onDropFile refuse dragged files.
  if (onDropFile && e->mimeData()->hasUrls()) e->acceptProposedAction();
}

void PaneWidget::dropEvent(QDropEvent* e) {
  if (!onDropFile || !e->mimeData()->hasUrls() || e->mimeData()->urls().isEmpty()) return;
  e->acceptProposedAction();
  // Only the first dropped item is used. A URL that is not a local file gives an empty path, which
  // is still passed on.
  QString file = e->mimeData()->urls().first().toLocalFile();
  Guarded([&] { onDropFile(file); });
}

}  // namespace ol::ui
