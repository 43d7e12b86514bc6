/*
 * Paints numbered toolbar icons as vector drawings on a 32 × 32 logical canvas. ToolbarIcon picks
 * stroke and accent colours by active state and derives translucent fills from them. It bundles
 * these as Pens and hands them to Draw, which dispatches on the number to one drawing function.
 * Numbers outside 1 to 17 give a fully transparent pixmap.
 */
#include "app/ui/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace ol::ui {

namespace {

// Line and accent pens for strokes, with fills of the same colours at lower alpha.
struct Pens {
  QPen line, accent;
  QColor fill, accentFill;
};

// The back of a folder with a tab, then a front flap slanting right, in the accent colours.
void Folder(QPainter& p, const Pens& k) {
  QPainterPath back;
  back.moveTo(4, 9);
  back.lineTo(12, 9);
  back.lineTo(15, 12);
  back.lineTo(27, 12);
  back.lineTo(27, 25);
  back.lineTo(4, 25);
  back.closeSubpath();
  p.setPen(k.line);
  p.setBrush(k.fill);
  p.drawPath(back);
  QPainterPath front;
  front.moveTo(4, 25);
  front.lineTo(8, 16);
  front.lineTo(30, 16);
  front.lineTo(27, 25);
  front.closeSubpath();
  p.setBrush(k.accentFill);
  p.setPen(k.accent);
  p.drawPath(front);
}

// The body has a clipped top-right corner, with an outlined shutter at the top and a rounded label
// in the accent colours.
void Disk(QPainter& p, const Pens& k) {
  p.setPen(k.line);
  p.setBrush(k.fill);
  QPainterPath body;
  body.moveTo(5, 5);
  body.lineTo(23, 5);
  body.lineTo(27, 9);
  body.lineTo(27, 27);
  body.lineTo(5, 27);
  body.closeSubpath();
  p.drawPath(body);
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(10, 5, 11, 7));
  p.setPen(k.accent);
  p.setBrush(k.accentFill);
  p.drawRoundedRect(QRectF(9, 17, 14, 10), 1.5, 1.5);
}

// Two overlapping sheets, with lines ruled on the front one.
void Sheets(QPainter& p, const Pens& k) {
  p.setPen(k.line);
  p.setBrush(k.fill);
  p.drawRoundedRect(QRectF(5, 4, 15, 19), 2, 2);
  p.setPen(k.accent);
  p.setBrush(k.accentFill);
  p.drawRoundedRect(QRectF(12, 10, 15, 19), 2, 2);
  p.setPen(k.line);
  for (int y : {16, 20, 24}) p.drawLine(QPointF(15, y), QPointF(24, y));
}

void Clipboard(QPainter& p, const Pens& k) {
  p.setPen(k.line);
  p.setBrush(k.fill);
  p.drawRoundedRect(QRectF(6, 6, 20, 23), 2, 2);
  p.setBrush(k.accentFill);
  p.setPen(k.accent);
  p.drawRoundedRect(QRectF(11, 3, 10, 6), 2, 2);
  p.setPen(k.line);
  // A small picture on the board: hills under a sun.
  QPainterPath hills;
  hills.moveTo(9, 25);
  hills.lineTo(14, 18);
  hills.lineTo(18, 22);
  hills.lineTo(20, 20);
  hills.lineTo(23, 25);
  p.setBrush(Qt::NoBrush);
  p.drawPath(hills);
  p.drawEllipse(QPointF(20, 14), 1.8, 1.8);
}

// An undo arrow: a curved shaft with a filled head at the top left.
void Arrow(QPainter& p, const Pens& k, bool redo) {
  if (redo) {
    // For redo, x maps to 32 − x, mirroring the whole drawing across the canvas, so a point at x =
    // 5 is drawn at 27.
    p.translate(32, 0);
    p.scale(-1, 1);
  }
  QPainterPath arc;
  arc.moveTo(8, 13);
  arc.cubicTo(14, 6, 27, 8, 26, 19);
  arc.cubicTo(25.5, 24, 21, 27, 16, 27);
  p.setPen(k.accent);
  p.setBrush(Qt::NoBrush);
  p.drawPath(arc);
  QPainterPath head;
  head.moveTo(5, 6);
  head.lineTo(6, 16);
  head.lineTo(15, 13);
  head.closeSubpath();
  p.setPen(k.accent);
  // The head is filled with the accent pen's full colour, not the translucent accent fill.
  p.setBrush(k.accent.color());
  p.drawPath(head);
}

// Two crop corners crossing, with a dotted square between them.
void Crop(QPainter& p, const Pens& k) {
  p.setPen(k.line);
  p.drawLine(QPointF(9, 3), QPointF(9, 23));
  p.drawLine(QPointF(9, 23), QPointF(29, 23));
  p.drawLine(QPointF(3, 9), QPointF(23, 9));
  p.drawLine(QPointF(23, 9), QPointF(23, 29));
  QPen dash = k.accent;
  dash.setStyle(Qt::DotLine);
  p.setPen(dash);
  p.drawRect(QRectF(12, 12, 8, 8));
}

void Sliders(QPainter& p, const Pens& k) {
  p.setPen(k.line);
  for (int y : {9, 16, 23}) p.drawLine(QPointF(5, y), QPointF(27, y));
  p.setPen(k.accent);
  p.setBrush(k.accentFill);
  p.drawEllipse(QPointF(11, 9), 3, 3);
  p.drawEllipse(QPointF(21, 16), 3, 3);
  p.drawEllipse(QPointF(14, 23), 3, 3);
}

void Pencil(QPainter& p, const Pens& k) {
  // The pencil is drawn upright around the origin and rotated 45° about the canvas centre. restore
  // drops that transform before the squiggle, which is drawn in plain canvas coordinates.
  p.save();
  p.translate(16, 16);
  p.rotate(45);
  p.setPen(k.line);
  p.setBrush(k.accentFill);
  p.drawRect(QRectF(-3.5, -13, 7, 18));
  QPainterPath tip;
  tip.moveTo(-3.5, 5);
  tip.lineTo(0, 12);
  tip.lineTo(3.5, 5);
  tip.closeSubpath();
  p.setBrush(k.fill);
  p.drawPath(tip);
  p.setBrush(k.line.color());
  p.drawEllipse(QPointF(0, 11), 0.9, 0.9);
  p.restore();
  QPen stroke = k.accent;
  stroke.setWidthF(1.4);
  p.setPen(stroke);
  QPainterPath squiggle;
  squiggle.moveTo(4, 28);
  squiggle.cubicTo(8, 24, 10, 30, 14, 27);
  p.setBrush(Qt::NoBrush);
  p.drawPath(squiggle);
}

// A serif T: bar, stem and foot, with accent serifs hanging from the ends of the bar.
void Letter(QPainter& p, const Pens& k) {
  p.setPen(k.line);
  p.drawLine(QPointF(7, 7), QPointF(25, 7));
  p.drawLine(QPointF(16, 7), QPointF(16, 26));
  p.drawLine(QPointF(12, 26), QPointF(20, 26));
  p.setPen(k.accent);
  p.drawLine(QPointF(7, 7), QPointF(7, 10));
  p.drawLine(QPointF(25, 7), QPointF(25, 10));
}

void Printer(QPainter& p, const Pens& k) {
  p.setPen(k.line);
  p.setBrush(k.fill);
  p.drawRect(QRectF(10, 4, 12, 8));
  p.drawRoundedRect(QRectF(4, 11, 24, 11), 2, 2);
  p.setBrush(k.accentFill);
  p.setPen(k.accent);
  p.drawRect(QRectF(9, 18, 14, 10));
  p.setPen(k.line);
  p.drawLine(QPointF(12, 22), QPointF(20, 22));
  p.drawLine(QPointF(12, 25), QPointF(18, 25));
}

// A sign in a filled circle, in a bold serif face, centred in the circle's bounding square.
void Circled(QPainter& p, const Pens& k, const QString& sign) {
  p.setPen(k.accent);
  p.setBrush(k.accentFill);
  p.drawEllipse(QPointF(16, 16), 12, 12);
  QFont font = p.font();
  font.setBold(true);
  font.setPixelSize(17);
  font.setFamily(QStringLiteral("DejaVu Serif"));
  p.setFont(font);
  p.setPen(k.line);
  p.drawText(QRectF(4, 4, 24, 24), Qt::AlignCenter, sign);
}

void Cup(QPainter& p, const Pens& k) {
  p.setPen(k.line);
  p.setBrush(k.fill);
  QPainterPath cup;
  cup.moveTo(6, 13);
  cup.lineTo(22, 13);
  cup.lineTo(20, 26);
  cup.lineTo(8, 26);
  cup.closeSubpath();
  p.drawPath(cup);
  p.setBrush(Qt::NoBrush);
  // Angles are in sixteenths of a degree, so starting at -90° and sweeping 180° draws the right
  // half of the ellipse as the cup's handle.
  p.drawArc(QRectF(18, 15, 8, 7), -90 * 16, 180 * 16);
  p.drawLine(QPointF(4, 28.5), QPointF(24, 28.5));
  p.setPen(k.accent);
  for (int x : {11, 16}) {
    QPainterPath steam;
    steam.moveTo(x, 10);
    steam.cubicTo(x - 2, 8, x + 2, 6, x, 3);
    p.drawPath(steam);
  }
}

void Magnifier(QPainter& p, const Pens& k, int sign) {
  p.setPen(k.line);
  p.setBrush(k.fill);
  p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
  QPen handle = k.line;
  handle.setWidthF(4);
  p.setPen(handle);
  p.drawLine(QPointF(20, 20), QPointF(27, 27));
  p.setPen(k.accent);
  // Zero gives the actual-size lens, with a 1:1 label and no bar.
  if (sign == 0) {
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(8);
    p.setFont(font);
    p.drawText(QRectF(5, 5, 16, 16), Qt::AlignCenter, QStringLiteral("1:1"));
    return;
  }
  p.drawLine(QPointF(9, 13), QPointF(17, 13));
  // Both signs get the horizontal bar, and a positive sign adds the vertical one to make a plus.
  if (sign > 0) p.drawLine(QPointF(13, 9), QPointF(13, 17));
}

void Draw(QPainter& p, int number, const Pens& k) {
  switch (number) {
    case 1: return Folder(p, k);
    case 2: return Disk(p, k);
    case 3: return Sheets(p, k);
    case 4: return Clipboard(p, k);
    case 5: return Arrow(p, k, false);
    case 6: return Arrow(p, k, true);
    case 7: return Crop(p, k);
    case 8: return Sliders(p, k);
    case 9: return Pencil(p, k);
    case 10: return Letter(p, k);
    case 11: return Printer(p, k);
    case 12: return Circled(p, k, QStringLiteral("i"));
    case 13: return Circled(p, k, QStringLiteral("?"));
    case 14: return Cup(p, k);
    case 15: return Magnifier(p, k, -1);
    case 16: return Magnifier(p, k, 0);
    case 17: return Magnifier(p, k, 1);
    default: return;
  }
}

}  // namespace

QPixmap ToolbarIcon(int number, bool active, const StyleColours& c, qreal pixelRatio) {
  // The backing size is 32 × 32 times the pixel ratio, e.g. 64 × 64 at 2.0. With the ratio set,
  // drawing stays in 32 × 32 logical coordinates.
  QPixmap pixmap(QSize(32, 32) * pixelRatio);
  pixmap.setDevicePixelRatio(pixelRatio);
  // A transparent start lets unpainted areas, and whole icons for unknown numbers, show the
  // toolbar behind.
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // An inactive icon uses iconOff for both line and accent, so it is drawn in a single colour.
  QColor line = active ? c.iconStroke : c.iconOff;
  QColor accent = active ? c.iconAccent : c.iconOff;
  auto pen = [](QColor colour) {
    QPen p(colour, 1.8);
    p.setCapStyle(Qt::RoundCap);
    p.setJoinStyle(Qt::RoundJoin);
    return p;
  };
  QColor fill = line;
  // The fills are the same colours at alpha 28 and 70 out of 255, so the accent fill is the
  // stronger one.
  fill.setAlpha(28);
  QColor accentFill = accent;
  accentFill.setAlpha(70);
  Draw(p, number, Pens{pen(line), pen(accent), fill, accentFill});
  return pixmap;
}

}  // namespace ol::ui
