#include "settings/ui/effect_list_box.h"

#include <QMouseEvent>
#include <QPainter>

#include "app/ui/guarded.h"

namespace ol::ui {

namespace {

QColor Q(Bgr c) { return QColor(c.r, c.g, c.b); }

}  // namespace

EffectListBox::EffectListBox(EffectList& list, QWidget* parent) : QWidget(parent), list_(list) {
  setMouseTracking(true);
  setFixedSize(270, kEffectRows * kListRowHeight + 9);
  hide();
}

void EffectListBox::changed() {
  update();
  if (onChange) onChange();
}

void EffectListBox::paintEvent(QPaintEvent*) {
  if (list_.selected() == kNoRow) return;
  QPainter p(this);
  QFont normal = font(), bold = font();
  bold.setBold(true);
  for (int row = 0; row < kEffectRows; ++row) {
    RowLook look = LookOfRow(row, list_.items[row], row == list_.selected(), list_.available(row), darkStyle);
    QRect r(0, row * kListRowHeight, width(), kListRowHeight);
    p.fillRect(r, Q(look.background));
    p.setPen(Q(look.foreground));
    p.setFont(look.bold ? bold : normal);
    p.drawText(r.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(look.text));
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
    list_.click();
    changed();
  });
}

void EffectListBox::leaveEvent(QEvent*) {
  Guarded([&] {
    list_.dismiss();
    changed();
  });
}

}  // namespace ol::ui
