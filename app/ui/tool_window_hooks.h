#pragma once
// What the main window's picture edits ask of tool windows that are set up
// elsewhere: the text window and the retouch-brush window. Each window
// replaces the calls that concern it; until then they do nothing.
#include <functional>

namespace ol::ui {

struct ToolWindowHooks {
  std::function<bool()> textWindowVisible = [] { return false; };
  // Closes the text window; returns whether it was open.
  std::function<bool()> closeTextWindow = [] { return false; };
  // Shows it again, its position bars at 0 with the drawing's size as their maxima.
  std::function<void(int drawingWidth, int drawingHeight)> reopenTextWindow = [](int, int) {};
  std::function<void()> closeRetouchBrushWindow = [] {};
  // Closes the source-modification window when it is visible.
  std::function<void()> closeSourceModificationWindow = [] {};
};

}  // namespace ol::ui
