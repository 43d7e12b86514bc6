#pragma once
// Cropping either picture with a rectangle dragged on its pane: the
// corners in picture pixels at any zoom, the selection shown while
// dragging, the scrolling at the pane's edges and the cut itself.
#include "app/pane_geometry.h"
#include "app/program.h"
#include "platform/canvas.h"
#include "platform/canvas_fill.h"

namespace ol {

// A position in the picture control at zoom percent z, in picture pixels.
constexpr int ToPicture(int control, int zoom) { return control * 100 / zoom; }

// The main window's crop mode (TForm1 owns it in the running program).
// Positions handed in are in the picture control's coordinates, sizes are
// the control's size at the zoom.
struct CropState {
  bool CropMode = false;
  bool CropDragging = false;
  Point CropAnchor{0, 0};  // picture pixels

  // The crop icon: busy until the next idle moment.
  void CropStart(RunFlags& flags);
  void press(Point at, int zoom);
  // The area shown brightened while dragging to `at`, within the control;
  // right and bottom exclusive. The outline runs on its right and bottom.
  Rect selection(Point at, PaneSize control, int zoom) const;
  // The release at `at`: the rectangle to cut; crop mode ends.
  Rect release(Point at, PaneSize control, int zoom);
};

// How far both pictures move while the cursor (pane coordinates) is within
// 10 pixels of a pane edge that the picture extends beyond.
Point EdgeScroll(Point cursor, PaneSize pane, const Placement& picture);

enum class CropTarget { Source, Drawing };

// OK to the question: the picture is cut to `area` and recorded. An empty
// area changes and records nothing; returns whether it cut.
bool ApplyCrop(Program& program, CropTarget target, const Rect& area);

}  // namespace ol
