#pragma once
// The three window styles as palettes and style sheets of our own, and the
// colours the custom-painted parts (toolbar, icons, panes) take from them.
#include <QColor>
#include <QImage>

#include "app/window_style.h"

namespace ol::ui {

struct StyleColours {
  QColor window, panelTop, panelBottom, frame, text, dimText;
  QColor iconStroke, iconAccent, iconOff, highlight;
  QColor paneInner, paneOuter;  // the pane background's centre and edges
};

const StyleColours& ColoursOf(WindowStyle style);

// Palette, base style and style sheet of the whole application.
void ApplyWindowStyle(WindowStyle style);

// The pane background picture of a style, 1920 x 1080 (1920 x 1200 for
// Slate), made once.
const QImage& PaneBackground(WindowStyle style);

}  // namespace ol::ui
