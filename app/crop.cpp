/*
 * Follows a crop from the icon to the cut. CropStart turns crop mode on and sets the busy flag,
 * and press stores the anchor in picture pixels. selection gives the brightened area for each drag
 * position, and release turns the drag into the rectangle and ends both modes. ApplyCrop cuts the
 * chosen picture and records it. EdgeScroll is separate and gives the step both pictures move near
 * a pane edge.
 */
#include "app/crop.h"

#include <algorithm>

namespace ol {

namespace {
constexpr int kEdgeZone = 10;
constexpr int kEdgeStep = 4;
}  // namespace

void CropState::CropStart(RunFlags& flags) {
  CropMode = true;
  flags.Processing = true;
}

void CropState::press(Point at, int zoom) {
  CropAnchor = {ToPicture(at.x, zoom), ToPicture(at.y, zoom)};
  CropDragging = true;
}

Rect CropState::selection(Point at, PaneSize control, int zoom) const {
  const int x = ToPicture(at.x, zoom), y = ToPicture(at.y, zoom);
  // The upper bounds are the control's last picture pixel. Example: a control 400 wide at zoom 200
  // caps right at 199.
  return Rect{std::max(std::min(CropAnchor.x, x), 0), std::max(std::min(CropAnchor.y, y), 0),
              std::min(std::max(CropAnchor.x, x), ToPicture(control.width, zoom) - 1),
              std::min(std::max(CropAnchor.y, y), ToPicture(control.height, zoom) - 1)};
}

Rect CropState::release(Point at, PaneSize control, int zoom) {
  Point a = CropAnchor;
  // The +1 makes the far corner exclusive. Example: anchor 10, cursor on picture pixel 20 gives
  // 10..21. Dragged from 30 back to 20, it gives left 19 and right 30.
  int x2 = ToPicture(at.x, zoom) + 1, y2 = ToPicture(at.y, zoom) + 1;
  // A drag toward the left or the top takes the pixel under the cursor too.
  if (a.x > x2) x2 = a.x, a.x = ToPicture(at.x, zoom) - 1;
  if (a.y > y2) y2 = a.y, a.y = ToPicture(at.y, zoom) - 1;
  a.x = std::max(a.x, 0), a.y = std::max(a.y, 0);
  x2 = std::min(x2, ToPicture(control.width, zoom) - 1);
  y2 = std::min(y2, ToPicture(control.height, zoom) - 1);
  CropMode = CropDragging = false;
  return Rect{a.x, a.y, x2, y2};
}

Point EdgeScroll(Point c, PaneSize pane, const Placement& p) {
  Point step{0, 0};
  // Each call moves a fixed 4 pixels per axis, and opposite edges can cancel only when the pane is
  // narrower than 10 pixels on each side.
  if (c.x < kEdgeZone && p.left < 0) step.x += kEdgeStep;
  if (c.x > pane.width - kEdgeZone && p.left > pane.width - p.width) step.x -= kEdgeStep;
  if (c.y < kEdgeZone && p.top < 0) step.y += kEdgeStep;
  if (c.y > pane.height - kEdgeZone && p.top > pane.height - p.height) step.y -= kEdgeStep;
  return step;
}

bool ApplyCrop(Program& program, CropTarget target, const Rect& area) {
  // A zero or negative width or height leaves the history untouched.
  if (area.width() <= 0 || area.height() <= 0) return false;
  Document& doc = program.doc;
  Raster& picture = target == CropTarget::Source ? doc.source : doc.drawing;
  CropBitmap(picture, area.left, area.top, area.right, area.bottom);
  if (target == CropTarget::Source) {
    // A source entry carries no effect list; a drawing entry does.
    program.history.SaveToHistory(kHistorySource, doc);
  } else {
    program.history.SaveToHistory(kHistoryDrawing, doc, program.pipeline.effectListText());
  }
  return true;
}

}  // namespace ol
