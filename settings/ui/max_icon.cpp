/*
 * Draws a 24 by 10 pixmap on a transparent ground, holding an outlined, filled rounded badge with
 * bold 8-pixel "MAX" text centred in white.
 */
#include "settings/ui/max_icon.h"

#include <QPainter>

namespace ol::ui {

QPixmap MaxIconPixmap() {
  QPixmap icon(24, 10);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QColor(0x8A, 0x1C, 0x10));
  p.setBrush(QColor(0xD8, 0x3A, 0x22));
  p.drawRoundedRect(QRectF(0.5, 0.5, 23, 9), 3, 3);
  QFont font = p.font();
  font.setPixelSize(8);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(icon.rect(), Qt::AlignCenter, QStringLiteral("MAX"));
  return icon;
}

}  // namespace ol::ui
