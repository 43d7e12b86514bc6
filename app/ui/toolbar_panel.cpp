/*
 * Paints the toolbar strip and turns pointer and key input into callbacks. Icon positions are
 * worked out left to right by iconLeft and mirrored by visual for right-to-left layouts. Painting,
 * hit testing and the zoom box's placement all go through that pair. Hovering sets highlighted_,
 * which draws the glow and also gates the press and release callbacks, so onPress fires only while
 * an icon is highlighted. The zoom label and box are children watched by eventFilter: a click on
 * the label opens the box, Return reports its text and Escape closes it.
 */
#include "app/ui/toolbar_panel.h"

#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpressionValidator>
#include <QStyle>
#include <QToolTip>

#include "app/ui/toolbar_icons.h"

namespace ol::ui {

namespace {
// kHintMs is how long, in milliseconds, a hint stays up.
constexpr int kIconTop = 8, kIconSize = 32, kHighlightSize = 48, kHintMs = 2500;
// The reflection begins one pixel below the icon row, at y 41, and the panel's 58-pixel height
// leaves it 17 pixels.
constexpr int kReflectionTop = kIconTop + kIconSize + 1;
}  // namespace

ToolbarPanel::ToolbarPanel(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setFixedHeight(kHeight);
  // Every icon starts active until setIconActive greys it; the pixmaps stay empty until
  // setStyleColours builds them.
  active_.fill(true);
  zoomLabel_ = new QLabel(QStringLiteral("100 %"), this);
  zoomLabel_->setCursor(Qt::PointingHandCursor);
  zoomLabel_->installEventFilter(this);
  zoomBox_ = new QLineEdit(this);
  zoomBox_->setObjectName(QStringLiteral("ZoomBox"));
  // Up to four digits only, so the text is empty or 0..9999; the validator is parented to the box
  // and is deleted with it.
  zoomBox_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,4}")), zoomBox_));
  zoomBox_->setFixedWidth(52);
  // Hidden until the zoom label is clicked.
  zoomBox_->hide();
  zoomBox_->installEventFilter(this);
}

void ToolbarPanel::setStyleColours(const StyleColours& colours) {
  colours_ = colours;
  QPalette p = zoomLabel_->palette();
  p.setColor(QPalette::WindowText, colours.text);
  zoomLabel_->setPalette(p);
  // Icons are drawn in the style's colours, so each style change rebuilds all 34 pixmaps, 17
  // active and 17 greyed.
  rebuildIcons();
  update();
}

void ToolbarPanel::rebuildIcons() {
  for (int n = 1; n <= kToolbarIcons; ++n) {
    // Both looks are made up front at the current device pixel ratio, so paintEvent only has to
    // pick one.
    on_[n - 1] = ToolbarIcon(n, true, colours_, devicePixelRatioF());
    off_[n - 1] = ToolbarIcon(n, false, colours_, devicePixelRatioF());
  }
}

void ToolbarPanel::setIconActive(int number, bool active) {
  // Numbers are 1-based; an unchanged state skips the repaint.
  if (active_[number - 1] == active) return;
  active_[number - 1] = active;
  update();
}

void ToolbarPanel::setZoomText(const QString& text) { zoomLabel_->setText(text); }

int ToolbarPanel::iconLeft(int number) const {
  // Icons 1..14 run from x = 5 in steps of 38, so icon 14 stands at 5 + 13 × 38 = 499. Icons
  // 15..17 hang from the right edge, with icon 17 at width − 37, so with width 800 icon 15 stands
  // at 800 − 37 − 2 × 38 = 687.
  if (number <= 14) return 5 + (number - 1) * kToolbarStep;
  return width() - 37 - (17 - number) * kToolbarStep;
}

// Right to left, the icons stand mirrored and the window's x is counted from
// its right edge, so that the icon numbers stay those of left to right.
QRect ToolbarPanel::visual(const QRect& logical) const {
  return QStyle::visualRect(layoutDirection(), rect(), logical);
}

QRect ToolbarPanel::iconRect(int number) const {
  return visual(QRect(iconLeft(number), kIconTop, kIconSize, kIconSize));
}

// Uses the unmirrored left, because ToolbarIconAt works on window x values that windowX has
// already counted from the mirrored side.
int ToolbarPanel::icon15LeftInWindow() const { return x() + iconLeft(15); }

int ToolbarPanel::windowX(QPoint panelPos) const {
  // In right to left, panel x 0 maps to width − 1; with width 800, panel x 799 gives just x().
  return x() + (isRightToLeft() ? width() - 1 - panelPos.x() : panelPos.x());
}

// The first icon whose drawn rectangle holds the point, or 0 between icons and off them.
int ToolbarPanel::iconAt(QPoint pos) const {
  for (int n = 1; n <= kToolbarIcons; ++n)
    if (iconRect(n).contains(pos)) return n;
  return 0;
}

// Zoom box and label hang from icon 15, which moves with the width.
void ToolbarPanel::resizeEvent(QResizeEvent*) { placeZoomBox(); }

void ToolbarPanel::changeEvent(QEvent* e) {
  // Mirroring changes the label's alignment and both rectangles, so both are placed again.
  if (e->type() == QEvent::LayoutDirectionChange) placeZoomBox();
  QWidget::changeEvent(e);
}

void ToolbarPanel::placeZoomBox() {
  // The label's digits would keep their own direction: its side is set here.
  zoomLabel_->setAlignment((isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignAbsolute |
                           Qt::AlignVCenter);
  // The box ends 24 pixels left of icon 15 and is centred on the icon row; with width 800 and a
  // 52-pixel box, boxLeft is 687 − 52 − 24 = 611.
  const int boxLeft = iconLeft(15) - zoomBox_->width() - 24;
  const int boxTop = kIconTop + (kIconSize - zoomBox_->sizeHint().height()) / 2;
  zoomBox_->setGeometry(visual(QRect(QPoint(boxLeft, boxTop), zoomBox_->size())));
  // The label spans the box plus 60 pixels before it, and its digits are aligned to the box's
  // side, so the box, when shown and raised, covers them.
  zoomLabel_->setGeometry(visual(QRect(boxLeft - 60, kIconTop, 60 + zoomBox_->width(), kIconSize)));
}

void ToolbarPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  QLinearGradient panel(0, 0, 0, height());
  panel.setColorAt(0, colours_.panelTop);
  panel.setColorAt(1, colours_.panelBottom);
  p.fillRect(rect(), panel);
  if (highlighted_) {
    // The glow square grows 8 pixels round the 32-pixel icon to 48, the gradient's diameter, and
    // fades to transparent at its rim.
    QRectF h(iconRect(highlighted_).adjusted(-8, -8, 8, 8));
    QRadialGradient glow(h.center(), kHighlightSize / 2.0);
    QColor c = colours_.highlight;
    glow.setColorAt(0, c.lighter(150));
    glow.setColorAt(0.7, c);
    c.setAlpha(0);
    glow.setColorAt(1, c);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawRoundedRect(h.adjusted(2, 2, -2, -2), 8, 8);
  }
  for (int n = 1; n <= kToolbarIcons; ++n) {
    // A greyed icon is just the other pixmap, so drawing the state costs nothing extra.
    const QPixmap& icon = active_[n - 1] ? on_[n - 1] : off_[n - 1];
    const int left = iconRect(n).left();
    p.drawPixmap(left, kIconTop, icon);
    // The reflection: the icon mirrored under itself, fading out.
    p.save();
    p.setOpacity(0.16);
    // The clip keeps the copy below the icon. Translating to y 73 and flipping y draws the icon
    // upside down from 73 back up to 41, and only its lower 17 pixels show.
    p.setClipRect(left, kReflectionTop, kIconSize, height() - kReflectionTop);
    p.translate(left, kReflectionTop + kIconSize);
    p.scale(1, -1);
    p.drawPixmap(0, 0, icon);
    p.restore();
  }
  QLinearGradient fade(0, kReflectionTop, 0, height());
  QColor bottom = colours_.panelBottom;
  bottom.setAlpha(0);
  fade.setColorAt(0, bottom);
  fade.setColorAt(0.6, colours_.panelBottom);
  // A gradient laid over all reflections runs from transparent at y 41 to the solid panel colour
  // at 60 % of the way down, near y 51, fading them out.
  p.fillRect(QRect(0, kReflectionTop, width(), height() - kReflectionTop), fade);
}

void ToolbarPanel::showHighlight(int number, QPoint globalPos) {
  // Further moves over the same icon stop here, so the hint is not shown again at every pixel.
  if (number == highlighted_) return;
  highlighted_ = number;
  update();
  // Entries stay empty strings until setHints is called.
  const QString& hint = hints_[number - 1];
  // Subtracting (w/2, −20) puts the hint half its text width left of the pointer and 20 pixels
  // below it; a 100-pixel hint at (500, 300) shows at (450, 320).
  QPoint at = globalPos - QPoint(fontMetrics().horizontalAdvance(hint) / 2, -20);
  QToolTip::showText(at, hint, this, QRect(), kHintMs);
}

void ToolbarPanel::hideHighlight() {
  if (!highlighted_) return;
  highlighted_ = 0;
  QToolTip::hideText();
  update();
}

void ToolbarPanel::mouseMoveEvent(QMouseEvent* e) {
  int n = iconAt(e->position().toPoint());
  if (n) showHighlight(n, e->globalPosition().toPoint());
  else hideHighlight();
  // The open box closes once the pointer is more than 10 pixels past either side of it; with a
  // 52-pixel box that is beyond 36 pixels from its centre.
  if (zoomBox_->isVisible() && std::abs(e->position().x() - zoomBox_->geometry().center().x()) >
                                   zoomBox_->width() / 2 + 10)
    zoomBox_->hide();
}

void ToolbarPanel::mousePressEvent(QMouseEvent* e) {
  // The icon passed on is found again from window x through ToolbarIconAt, not from the panel's
  // own hit test.
  if (highlighted_ && onPress) onPress(ToolbarIconAt(windowX(e->position().toPoint()), icon15LeftInWindow()), e->button());
}

void ToolbarPanel::mouseReleaseEvent(QMouseEvent* e) {
  if (highlighted_ && onRelease)
    onRelease(ToolbarIconAt(windowX(e->position().toPoint()), icon15LeftInWindow()), e->button());
}

void ToolbarPanel::leaveEvent(QEvent*) { hideHighlight(); }

bool ToolbarPanel::eventFilter(QObject* watched, QEvent* event) {
  if (watched == zoomLabel_ && event->type() == QEvent::MouseButtonPress) {
    // "100 %" opens the box with 100, all selected so that typing replaces it.
    QString digits = zoomLabel_->text();
    digits.remove(QStringLiteral(" %"));
    zoomBox_->setText(digits);
    zoomBox_->show();
    zoomBox_->raise();
    zoomBox_->setFocus();
    zoomBox_->selectAll();
    // Consumed, so the label never sees the press.
    return true;
  }
  if (watched == zoomBox_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Return leaves the box open; in this file it closes on Escape, on pointer moves away or
      // through hideZoomBox.
      if (onZoomBoxEnter) onZoomBoxEnter(zoomBox_->text());
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      zoomBox_->hide();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ol::ui
