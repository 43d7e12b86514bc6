/*
 * Scrolls the drawing's placement by a step that grows toward the pane edge the pointer is near,
 * and centres one placement on another; both work only on the Placement values handed in.
 */
#include "app/brush_edge_scroll.h"

namespace ol {

bool BrushEdgeScroll(Placement& d, PaneSize pane, int cx, int cy) {
  constexpr int kStrip = 50;
  const Placement before = d;
  if (cy < kStrip && d.top < 0) d.top += (kStrip - cy) / 3 + 1;
  if (cx < kStrip && d.left < 0) d.left += (kStrip - cx) / 3 + 1;
  // The drawing's bottom lies below the pane exactly when top + height > pane height; the right
  // edge is tested the same way.
  if (cy > pane.height - kStrip && d.top > pane.height - d.height)
    d.top -= (cy - (pane.height - kStrip)) / 3 + 1;
  if (cx > pane.width - kStrip && d.left > pane.width - d.width)
    d.left -= (cx - (pane.width - kStrip)) / 3 + 1;
  // Each axis may move, and only a change in left or top counts as moved.
  return d.left != before.left || d.top != before.top;
}

void CentreOn(Placement& source, const Placement& drawing) {
  source.left = drawing.left + (drawing.width - source.width) / 2;
  source.top = drawing.top + (drawing.height - source.height) / 2;
}

}  // namespace ol
