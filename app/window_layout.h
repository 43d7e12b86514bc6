#pragma once
// The main window's layout arithmetic: the splitter's offset and the two
// panes' widths, the toolbar icon under the pointer, the full-screen
// picture's place.
#include "app/pane_geometry.h"

namespace ol {

// The splitter stands `offset` pixels left of the window's centre, at most
// 10 pixels from either edge; a double-click marks 10000 (equal panes).
constexpr int kSplitterDoubleClick = 10000;
int ClampSplitter(int offset, int clientWidth);

struct PaneWidths {
  int source, drawing;
};
PaneWidths PaneWidthsFor(int clientWidth, int offset, bool slateStyle);

// Icon number 1..17 at x (window coordinates), 0 for none. Icons 1..14
// stand from x = 5 every 38 pixels, 15..17 from icon15Left.
int ToolbarIconAt(int x, int icon15Left);
constexpr int kToolbarIcons = 17;
constexpr int kToolbarStep = 38;

// Where the full-screen window shows a picture of the given size.
Placement FullScreenPlacement(int screenWidth, int screenHeight, int pictureWidth, int pictureHeight);

}  // namespace ol
