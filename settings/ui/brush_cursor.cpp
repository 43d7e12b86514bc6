#include "settings/ui/brush_cursor.h"

#include <QPainter>
#include <QPixmap>

namespace ol::ui {

QCursor BrushCursor(int zoomPercent, int brushSize) {
  const int side = BrushCursorDiameter(zoomPercent, brushSize) + 1;
  QPixmap picture(side, side);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setBrush(Qt::NoBrush);
  // Each circle covers its pixels edge to edge: the outer one 0..side-1.
  p.setPen(Qt::white);
  p.drawEllipse(QRectF(0.5, 0.5, side - 1, side - 1));
  p.setPen(Qt::black);
  p.drawEllipse(QRectF(1.5, 1.5, side - 3, side - 3));
  const int c = side / 2;
  p.fillRect(c, c - 3, 1, 7, Qt::black);
  p.fillRect(c - 3, c, 7, 1, Qt::black);
  p.end();
  return QCursor(picture, c, c);
}

}  // namespace ol::ui
