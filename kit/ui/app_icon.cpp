/*
 * Paints the application icon with QPainter on a 256-unit grid that DrawAppIcon scales to the
 * requested pixel size, then gathers one rendering per size in kAppIconSides into a QIcon. The
 * sheet is painted first, the graphite stroke over it and the pencil last, so later layers cover
 * earlier ones.
 */
#include "kit/ui/app_icon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace ol::ui {

namespace {

// The design on a 256 x 256 grid.
void DrawSheet(QPainter& p) {
  QLinearGradient paper(0, 16, 0, 240);
  paper.setColorAt(0, QColor(252, 250, 244));
  paper.setColorAt(1, QColor(226, 220, 206));
  p.setPen(QPen(QColor(120, 112, 98), 6));
  p.setBrush(paper);
  p.drawRoundedRect(QRectF(20, 20, 216, 216), 28, 28);
}

void DrawStroke(QPainter& p) {
  QPainterPath stroke;
  stroke.moveTo(40, 204);
  stroke.cubicTo(66, 170, 90, 214, 116, 178);
  QLinearGradient graphite(40, 0, 116, 0);
  graphite.setColorAt(0, QColor(70, 72, 78, 90));
  graphite.setColorAt(1, QColor(40, 42, 48, 230));
  p.setPen(QPen(QBrush(graphite), 14, Qt::SolidLine, Qt::RoundCap));
  p.setBrush(Qt::NoBrush);
  p.drawPath(stroke);
  p.setPen(QPen(QColor(60, 62, 70, 110), 5, Qt::SolidLine, Qt::RoundCap));
  // Four parallel hatch lines, each shifted 16 right and 8 down: the first runs from (52, 120) to
  // (86, 70).
  for (int i = 0; i < 4; ++i) p.drawLine(QPointF(52 + 16 * i, 120 + 8 * i), QPointF(86 + 16 * i, 70 + 8 * i));
}

void DrawPencil(QPainter& p) {
  p.save();
  // The pencil's point sits at (118, 176), just past the stroke's end at (116, 178); save and
  // restore keep this transform from reaching later painting.
  p.translate(118, 176);
  p.rotate(-45);
  // Along the x axis from the point (0) to the end (150).
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(36, 36, 40));
  p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(16, -6), QPointF(16, 6)}));
  p.setBrush(QColor(232, 196, 150));
  p.drawPolygon(QPolygonF({QPointF(16, -6), QPointF(42, -18), QPointF(42, 18), QPointF(16, 6)}));
  QLinearGradient body(0, -18, 0, 18);
  body.setColorAt(0, QColor(255, 214, 72));
  body.setColorAt(0.5, QColor(240, 176, 32));
  body.setColorAt(1, QColor(196, 130, 16));
  p.setBrush(body);
  p.drawRect(QRectF(42, -18, 92, 36));
  p.setBrush(QColor(170, 174, 180));
  p.drawRect(QRectF(134, -18, 12, 36));
  p.setBrush(QColor(222, 120, 130));
  p.drawRoundedRect(QRectF(144, -18, 22, 36), 8, 8);
  p.restore();
}

}  // namespace

QImage DrawAppIcon(int side) {
  QImage icon(side, side, QImage::Format_ARGB32_Premultiplied);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(side / 256.0, side / 256.0);
  DrawSheet(p);
  DrawStroke(p);
  DrawPencil(p);
  return icon;
}

QIcon AppIcon() {
  QIcon icon;
  // Each size is drawn separately at its own resolution, so QIcon can pick the rendering closest
  // to the size asked for.
  for (int side : kAppIconSides) icon.addPixmap(QPixmap::fromImage(DrawAppIcon(side)));
  return icon;
}

}  // namespace ol::ui
