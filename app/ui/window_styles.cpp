/*
 * Turns each window style into the application's whole look: a Fusion base style, a palette, a
 * style sheet and a generated pane background. Each style's colours are one constant StyleColours,
 * which ColoursOf hands out and every other step reads. ApplyWindowStyle sets the base style, then
 * the palette, then the sheet, then the focus mark, so the sheet applies on Fusion with the new
 * palette. PaneBackground draws each style's picture at most once and keeps it for the program's
 * life.
 */
#include "app/ui/window_styles.h"

#include <array>
#include <map>

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QRadialGradient>
#include <QRandomGenerator>
#include <QStyle>
#include <QStyleFactory>

#include "kit/ui/focus_mark.h"

namespace ol::ui {

namespace {

// In field order: window, panelTop, panelBottom, frame, text, dimText, iconStroke, iconAccent,
// iconOff, highlight, paneInner, paneOuter.
const StyleColours kCharcoal{{46, 51, 56},    {58, 64, 70},    {42, 47, 52},    {200, 196, 196},
                             {230, 232, 234}, {160, 166, 172}, {214, 220, 226}, {110, 168, 214},
                             {96, 102, 108},  {78, 86, 94},    {62, 68, 74},    {30, 33, 37}};
const StyleColours kObsidian{{22, 23, 26},    {34, 35, 40},    {18, 19, 22},    {200, 196, 196},
                             {218, 219, 222}, {140, 142, 150}, {206, 208, 216}, {150, 128, 232},
                             {78, 80, 88},    {52, 50, 66},    {34, 35, 40},    {10, 10, 12}};
const StyleColours kSlate{{214, 219, 225}, {236, 239, 242}, {206, 211, 218}, {200, 196, 196},
                          {29, 35, 42},    {88, 96, 106},   {52, 62, 74},    {40, 110, 170},
                          {160, 166, 174}, {188, 202, 218}, {226, 230, 235}, {176, 184, 194}};

// light swaps only base and button for fixed light greys. Dark styles darken the window colour for
// base (darker(125) divides its brightness by 1.25) and reuse panelTop for buttons.
QPalette PaletteOf(const StyleColours& c, bool light) {
  QPalette p;
  QColor base = light ? QColor(246, 247, 249) : c.window.darker(125);
  QColor button = light ? QColor(224, 228, 233) : c.panelTop;
  p.setColor(QPalette::Window, c.window);
  p.setColor(QPalette::WindowText, c.text);
  p.setColor(QPalette::Base, base);
  p.setColor(QPalette::AlternateBase, button);
  p.setColor(QPalette::Text, c.text);
  p.setColor(QPalette::Button, button);
  p.setColor(QPalette::ButtonText, c.text);
  p.setColor(QPalette::Highlight, c.iconAccent);
  p.setColor(QPalette::HighlightedText, Qt::white);
  p.setColor(QPalette::ToolTipBase, QColor(0xED, 0xED, 0xED));
  p.setColor(QPalette::ToolTipText, QColor(20, 20, 20));
  p.setColor(QPalette::PlaceholderText, c.dimText);
  // Disabled text in all three roles falls back to dimText.
  p.setColor(QPalette::Disabled, QPalette::Text, c.dimText);
  p.setColor(QPalette::Disabled, QPalette::WindowText, c.dimText);
  p.setColor(QPalette::Disabled, QPalette::ButtonText, c.dimText);
  return p;
}

// Placeholders: %1 panelBottom, %2 text, %3 highlight, %4 window, %5 iconAccent, %6 iconOff, %7
// dimText, %8 iconAccent lightened by 30 %. The ZoomBox rule reaches the toolbar's line edit by
// its object name.
QString StyleSheetOf(const StyleColours& c) {
  auto n = [](const QColor& q) { return q.name(); };
  return QStringLiteral(
             "QMenuBar { background: %1; color: %2; border-bottom: 1px solid %6; padding: 1px 2px; }"
             "QMenuBar::item { padding: 4px 10px; background: transparent; border-radius: 3px; }"
             "QMenuBar::item:selected { background: %3; }"
             "QMenu { background: %4; color: %2; border: 1px solid %6; padding: 4px 0; }"
             "QMenu::item { padding: 5px 28px 5px 26px; }"
             "QMenu::item:selected { background: %5; color: white; }"
             "QMenu::item:disabled { color: %7; }"
             "QMenu::separator { height: 1px; background: %6; margin: 4px 8px; }"
             "QToolTip { background: #EDEDED; color: #141414; border: 1px solid #9a9a9a; padding: 3px 6px; }"
             "QProgressBar { border: 1px solid %6; border-radius: 3px; background: %4; height: 12px;"
             " color: transparent; }"
             "QProgressBar::chunk { border-radius: 2px; background: qlineargradient(x1:0, y1:0, x2:0, y2:1,"
             " stop:0 %8, stop:1 %5); }"
             "QLineEdit#ZoomBox { border: 1px solid %5; border-radius: 3px; padding: 1px 4px;"
             " background: %4; color: %2; }"
             "QStatusBar, QWidget#StatusPanel { background: %1; color: %2; }")
      .arg(n(c.panelBottom), n(c.text), n(c.highlight), n(c.window), n(c.iconAccent), n(c.iconOff),
           n(c.dimText), n(c.iconAccent.lighter(130)));
}

QImage MakeBackground(const StyleColours& c, int width, int height, quint32 seed) {
  QImage image(width, height, QImage::Format_RGB32);
  QPainter p(&image);
  // The gradient is centred across the width and at 45 % of the height, with paneInner at the
  // centre and paneOuter at a radius of 62 % of the width.
  QRadialGradient glow(width / 2.0, height * 0.45, width * 0.62);
  glow.setColorAt(0, c.paneInner);
  glow.setColorAt(1, c.paneOuter);
  p.fillRect(image.rect(), glow);
  // A faint grain, so that large flat areas do not band.
  QRandomGenerator rng(seed);
  // One speck per 40 pixels: 1920 × 1080 gets 51840 white points of alpha 0..9, some on the same
  // spot.
  for (int i = 0; i < width * height / 40; ++i) {
    int x = int(rng.bounded(width)), y = int(rng.bounded(height));
    p.setPen(QColor(255, 255, 255, int(rng.bounded(10))));
    p.drawPoint(x, y);
  }
  return image;
}

}  // namespace

const StyleColours& ColoursOf(WindowStyle style) {
  switch (style) {
    case WindowStyle::Obsidian: return kObsidian;
    case WindowStyle::Slate: return kSlate;
    // Charcoal, and any value outside the enum, falls through to kCharcoal.
    case WindowStyle::Charcoal: break;
  }
  return kCharcoal;
}

void ApplyWindowStyle(WindowStyle style) {
  const StyleColours& c = ColoursOf(style);
  // Fusion is created only when the current style is not already Fusion, so reapplying a style
  // keeps the style object.
  if (!qApp->style() || qApp->style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
  // Only Slate gets the light palette.
  QApplication::setPalette(PaletteOf(c, style == WindowStyle::Slate));
  qApp->setStyleSheet(StyleSheetOf(c));
  MarkFocusedControl();
}

const QImage& PaneBackground(WindowStyle style) {
  // Keyed by style; std::map does not move its elements, so returned references stay valid as
  // other styles are added.
  static std::map<WindowStyle, QImage> made;
  auto it = made.find(style);
  if (it == made.end()) {
    int height = style == WindowStyle::Slate ? 1200 : 1080;
    // The enum's value seeds the grain: Charcoal 1, Slate 2, Obsidian 3.
    it = made.emplace(style, MakeBackground(ColoursOf(style), 1920, height, quint32(style))).first;
  }
  return it->second;
}

}  // namespace ol::ui
