#pragma once
// Scrolling the drawing while the manual brush nears the pane's edge: from
// 1 pixel per move at the inner line of a 50-pixel strip to 17 at the edge,
// and only while part of the drawing lies beyond that edge.
#include "app/pane_geometry.h"

namespace ol {

// (cx, cy) is the pointer in the pane. Returns whether the drawing moved.
bool BrushEdgeScroll(Placement& drawing, PaneSize pane, int cx, int cy);

// The source's place centred on the drawing's.
void CentreOn(Placement& source, const Placement& drawing);

}  // namespace ol
