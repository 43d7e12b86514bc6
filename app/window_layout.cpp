/*
 * Does the main window's integer layout arithmetic: splitter clamping, pane widths, finding the
 * toolbar icon at an x, and fitting a picture on the screen for full-screen display. All are pure
 * functions of their arguments.
 */
#include "app/window_layout.h"

#include <cmath>
#include <cstdint>

namespace ol {

// With width 800 the offset is held to −390..390.
int ClampSplitter(int offset, int clientWidth) {
  int half = clientWidth / 2;
  if (offset > half - 10) offset = half - 10;
  if (offset < 10 - half) offset = 10 - half;
  return offset;
}

PaneWidths PaneWidthsFor(int clientWidth, int offset, bool slateStyle) {
  int half = clientWidth / 2;
  // An odd width's extra pixel goes to the drawing pane, and Slate takes 2 more from it; width
  // 801, offset 0, not Slate gives 393 and 394.
  return {half - offset - 7, half + offset - (slateStyle ? 9 : 7) + clientWidth % 2};
}

int ToolbarIconAt(int x, int icon15Left) {
  // Up to icon15Left, icons count from x = 5 in steps of 38, so x 100 gives 95 / 38 + 1 = 3; the
  // gaps between icons map to an icon too.
  int n = x > icon15Left ? (x - icon15Left) / kToolbarStep + 15 : (x - 5) / kToolbarStep + 1;
  return n >= 1 && n <= kToolbarIcons ? n : 0;
}

namespace {

// Floor(100 / aspect) x width div 100, as the layout computes it.
int HeightFor(int width, long double aspect) {
  // The int64 product keeps large widths from overflowing; aspect 16:9 gives floor(56.25) = 56,
  // and 56 × 1920 / 100 = 1075.
  return static_cast<int>(static_cast<std::int64_t>(floorl(100.0L / aspect)) * width / 100);
}
int WidthFor(int height, long double aspect) {
  return static_cast<int>(static_cast<std::int64_t>(floorl(100.0L * aspect)) * height / 100);
}

// Full width, centred vertically.
Placement FitWidth(int sw, int sh, long double aspect) {
  Placement p{0, 0, sw, HeightFor(sw, aspect)};
  p.top = (sh - p.height) / 2;
  return p;
}

Placement FitHeight(int sw, int sh, long double aspect) {
  Placement p{0, 0, WidthFor(sh, aspect), sh};
  p.left = (sw - p.width) / 2;
  return p;
}

}  // namespace

Placement FullScreenPlacement(int sw, int sh, int pw, int ph) {
  // Any zero or negative size fills the whole screen.
  if (sw <= 0 || sh <= 0 || pw <= 0 || ph <= 0) return {0, 0, sw, sh};
  long double screen = static_cast<long double>(sw) / sh, aspect = static_cast<long double>(pw) / ph;
  // A ratio within 0.2 of the screen's is stretched to fill it; 16:10 on 16:9 differs by about
  // 0.18.
  if (fabsl(screen - aspect) < 0.2L) return {0, 0, sw, sh};
  if (pw > ph) {
    Placement p = FitWidth(sw, sh, aspect);
    return p.height > sh ? FitHeight(sw, sh, aspect) : p;
  }
  // On a 1920 × 1080 screen, a square picture gets width 1080 and left (1920 − 1080) / 2 = 420.
  Placement p = FitHeight(sw, sh, aspect);
  return p.width > sw ? FitWidth(sw, sh, aspect) : p;
}

}  // namespace ol
