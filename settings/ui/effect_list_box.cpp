/*
 * Draws and drives a scrolling list of kEffectRows text rows backed by an EffectList, which holds
 * the items, the selected row and the hover and click handling. fitInto sizes the widget from the
 * widest row and a height cap, which sets shown_ and the scroll bar's range. top_, the first row
 * drawn, is kept in step with the bar both ways, through scrollTo and the bar's valueChanged.
 * Mouse moves, presses and leaving are passed to the list inside Guarded; presses and leaving then
 * call changed, which repaints and runs onChange.
 */
#include "settings/ui/effect_list_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "kit/ui/guarded.h"

namespace ol::ui {

namespace {

QColor Q(Bgr c) { return QColor(c.r, c.g, c.b); }

constexpr int kMinRowHeight = 13;
constexpr int kTextInset = 2;

// A row's text as it shows: its leading blanks indent it, its trailing ones show nothing.
QString DrawnPart(const std::string& text) {
  QString s = QString::fromStdString(text);
  while (s.endsWith(QLatin1Char(' '))) s.chop(1);
  return s;
}

}  // namespace

EffectListBox::EffectListBox(EffectList& list, QWidget* parent) : QWidget(parent), list_(list) {
  setMouseTracking(true);
  bar_ = new QScrollBar(Qt::Vertical, this);
  bar_->setFocusPolicy(Qt::NoFocus);
  bar_->setSingleStep(1);
  connect(bar_, &QScrollBar::valueChanged, this, [this](int row) {
    top_ = row;
    update();
  });
  // With every row allowed its height, no scroll bar shows until a caller fits the box into less
  // room.
  fitInto(270, kEffectRows * rowHeight());
  hide();
}

// Never below kMinRowHeight; a font 15 pixels high gives 16-pixel rows.
int EffectListBox::rowHeight() const { return std::max(kMinRowHeight, fontMetrics().height() + 1); }

void EffectListBox::fitInto(int minWidth, int maxHeight) {
  QFont bold = font();
  bold.setBold(true);
  const QFontMetrics normalMetrics(font()), boldMetrics(bold);
  int widest = 0;
  for (int row = 0; row < kEffectRows; ++row) {
    // Each row is measured as it looks unselected and available, in bold where that look asks for
    // it.
    const RowLook look = LookOfRow(row, list_.items[row], false, true, darkStyle);
    const QFontMetrics& m = look.bold ? boldMetrics : normalMetrics;
    widest = std::max(widest, m.horizontalAdvance(DrawnPart(look.text)) + 2 * kTextInset);
  }
  // Whole rows that fit, at least one and at most all: 200 pixels over 16-pixel rows gives 12.
  shown_ = std::clamp(maxHeight / rowHeight(), 1, kEffectRows);
  const bool scrolls = shown_ < kEffectRows;
  bar_->setVisible(scrolls);
  const int barWidth = scrolls ? bar_->sizeHint().width() : 0;
  setFixedSize(std::max(minWidth, widest + barWidth), shown_ * rowHeight() + (scrolls ? 0 : 9));
  bar_->setGeometry(
      QStyle::visualRect(layoutDirection(), rect(), QRect(width() - barWidth, 0, barWidth, height())));
  // The range ends where the last row sits at the bottom: with 33 rows and 12 shown, top_ runs 0
  // to 21.
  bar_->setRange(0, kEffectRows - shown_);
  bar_->setPageStep(shown_);
  // Re-clamps the current top to the new range, since shown_ may have changed.
  scrollTo(top_);
}

void EffectListBox::scrollTo(int row) {
  top_ = std::clamp(row, 0, kEffectRows - shown_);
  bar_->setValue(top_);
  update();
}

void EffectListBox::keepSelectedInSight() {
  if (list_.selected() != kNoRow) showRow(list_.selected());
}

void EffectListBox::showRow(int row) {
  if (row < top_) scrollTo(row);
  // Scrolling down puts the row at the bottom: with 12 shown, row 20 gives a top of 9.
  if (row >= top_ + shown_) scrollTo(row - shown_ + 1);
}

void EffectListBox::changed() {
  update();
  if (onChange) onChange();
}

void EffectListBox::paintEvent(QPaintEvent*) {
  // With no selection nothing is painted at all.
  if (list_.selected() == kNoRow) return;
  QPainter p(this);
  QFont normal = font(), bold = font();
  bold.setBold(true);
  // Rows stop short of the scroll bar when it shows.
  const int rowWidth = width() - (bar_->isVisible() ? bar_->width() : 0);
  // The background first takes the look of kNoEffectRow, filling whatever no row covers.
  p.fillRect(rect(), Q(LookOfRow(kNoEffectRow, std::string(), false, true, darkStyle).background));
  for (int row = top_; row < std::min(kEffectRows, top_ + shown_); ++row) {
    RowLook look = LookOfRow(row, list_.items[row], row == list_.selected(), list_.available(row), darkStyle);
    const QRect r(0, (row - top_) * rowHeight(), rowWidth, rowHeight());
    p.fillRect(QStyle::visualRect(layoutDirection(), rect(), r), Q(look.background));
    p.setPen(Q(look.foreground));
    p.setFont(look.bold ? bold : normal);
    p.drawText(QStyle::visualRect(layoutDirection(), rect(), r.adjusted(kTextInset, 0, 0, 0)),
               Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(look.text));
  }
}

void EffectListBox::mouseMoveEvent(QMouseEvent* e) {
  Guarded([&] {
    list_.hover(rowAt(int(e->position().y())));
    update();
  });
}

void EffectListBox::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  Guarded([&] {
    const int row = rowAt(int(e->position().y()));
    if (row < kEffectRows) list_.select(row);  // a click selects any row, a header included
    // click runs even when the press lands below the last row.
    list_.click();
    changed();
  });
}

void EffectListBox::wheelEvent(QWheelEvent* e) {
  // One wheel notch is 120 units and scrolls three rows; smaller deltas divide to zero and do not
  // scroll.
  const int steps = e->angleDelta().y() / 120;
  if (steps != 0) scrollTo(top_ - 3 * steps);
  e->accept();
}

void EffectListBox::leaveEvent(QEvent*) {
  Guarded([&] {
    // The list is told the pointer left, then the owner hears of it through onChange.
    list_.dismiss();
    changed();
  });
}

}  // namespace ol::ui
