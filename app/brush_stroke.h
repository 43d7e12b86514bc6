#pragma once
// The manual brush on the drawing: where a mouse position acts, the stamps
// of a stroke, and its end, which renders the current effect again on the
// source under the stroke and blends it into the drawing by the mask.
#include <optional>

#include "app/pipeline.h"
#include "platform/canvas.h"
#include "raster/manual_brush_stamp.h"
#include "settings/retouch_brush.h"

namespace ol {

// The brush patch is a square of side s + s mod 2 (6..200).
int BrushPatchSide(int brushSize);
// The picture position under a control position at `zoom` per cent.
int PicturePosition(int controlPosition, int zoom);

// Where a drawing position lies on the source: (0, 0) unless the drawing's
// control is both wider and taller than the source's (a frame was added).
struct FrameOffset {
  int x = 0, y = 0;
};
FrameOffset FrameOffsetOf(int drawingWidth, int drawingHeight, int sourceWidth, int sourceHeight, int zoom);

// The stroke's bounding box widened by 10 pixels above and left and 9
// below and right, within the mask; none when no weight is below 255.
std::optional<Rect> StrokeBox(const BrushMask& mask);

// Per channel, old := (old x m + fresh x (255 - m)) div 255, m the mask at
// (left + x, top + y); pixels whose position lies outside the mask stay.
void BlendByMask(Raster& old, const Raster& fresh, const BrushMask& mask, int left, int top);

// One stroke's work on the program's pictures, with the mask and brush of
// the running program.
class BrushStroke {
 public:
  BrushStroke(Pipeline& p, BrushMask& mask, const RetouchBrush& brush, const Raster& tip)
      : p_(p), mask_(mask), brush_(brush), tip_(tip) {}

  // A move with the left button held: one stamp at (px, py), busy
  // meanwhile, on a mask of the drawing's size. Returns the drawing's rectangle it painted, for the pane.
  Rect stamp(int px, int py);
  // The release at (px, py): one more stamp, the drawing restored from its
  // last snapshot, the box rendered again and blended in, the mask reset
  // and the drawing recorded. A stroke that fell wholly outside the drawing
  // changes nothing. The running effect stays set until the idle moment,
  // except for code 13.
  void end(int px, int py, FrameOffset offset);

 private:
  void fitMask();
  Rect stampDrawing(int px, int py);
  void renderBox(const Rect& box, FrameOffset offset);

  Pipeline& p_;
  BrushMask& mask_;
  const RetouchBrush& brush_;
  const Raster& tip_;
};

}  // namespace ol
