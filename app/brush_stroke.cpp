/*
 * Holds the manual brush's work on the drawing. Each stamp goes through stampDrawing, which first
 * sizes the shared mask to the drawing, then lays the tip on a patch cut from the drawing and
 * draws the patch back. The release stamps once more and takes the stroke's box from the mask. It
 * then puts back the last snapshot, renders the current effect over that box from the source,
 * shifted by the frame offset, and blends the result in by the mask. The mask is shared with the
 * running program and stays at 255 between strokes, so its weights below 255 mark only the current
 * stroke.
 */
#include "app/brush_stroke.h"

#include <algorithm>

#include "app/driver_layout.h"
#include "app/manual_brush_render.h"

namespace ol {

// Example: size 7 gives side 8, size 6 stays 6, so half is always exact.
int BrushPatchSide(int brushSize) { return brushSize + brushSize % 2; }

// Example: control position 50 at zoom 200 is picture position 25.
int PicturePosition(int controlPosition, int zoom) { return controlPosition * 100 / zoom; }

FrameOffset FrameOffsetOf(int drawingWidth, int drawingHeight, int sourceWidth, int sourceHeight, int zoom) {
  if (drawingWidth <= sourceWidth || drawingHeight <= sourceHeight) return {};
  // The margin is halved before scaling. Example: a control 700 wide over a source 600 wide at
  // zoom 50 gives x = 50 * 100 / 50 = 100.
  return {(drawingWidth - sourceWidth) / 2 * 100 / zoom, (drawingHeight - sourceHeight) / 2 * 100 / zoom};
}

// The scans from each side find the first and last touched rows and
// columns; the widening then reaches 10 pixels out, the far ends exclusive.
std::optional<Rect> StrokeBox(const BrushMask& mask) {
  const int w = mask.width(), h = mask.height();
  // These start values let any touched pixel pull them in; bottom staying -1 means nothing was
  // touched.
  int top = h, left = w, bottom = -1, right = -1;
  for (int x = 0; x < w; ++x)
    for (int y = 0; y < h; ++y)
      if (mask.at(x, y) < 255) {
        top = std::min(top, y), bottom = std::max(bottom, y);
        left = std::min(left, x), right = std::max(right, x);
      }
  if (bottom < 0) return std::nullopt;
  // Example: touched columns 5 to 30 in a mask 100 wide give left 0 and right 40.
  return Rect{std::max(left - 10, 0), std::max(top - 10, 0), std::min(right + 10, w),
              std::min(bottom + 10, h)};
}

void BlendByMask(Raster& old, const Raster& fresh, const BrushMask& mask, int left, int top) {
  const RowTable oldRows(old);
  const ConstRowTable freshRows(fresh);
  for (int y = 0; y < old.height(); ++y) {
    const PixelRow o = oldRows[y];
    const ConstPixelRow f = freshRows[y];
    for (int x = 0; x < old.width(); ++x) {
      if (!mask.contains(left + x, top + y)) continue;
      // Weight 255 keeps the old pixel and 0 takes the fresh one. Example: old 200, fresh 100, m
      // 128 gives (25600 + 12700) / 255 = 150.
      const int m = mask.at(left + x, top + y), n = 255 - m;
      Bgr& a = o[x];
      const Bgr b = f[x];
      a = Bgr{std::uint8_t((a.b * m + b.b * n) / 255), std::uint8_t((a.g * m + b.g * n) / 255),
              std::uint8_t((a.r * m + b.r * n) / 255)};
    }
  }
}

// A mask made before the drawing changed size (its stroke's press went
// unheeded while a run painted) starts afresh at the drawing's size.
void BrushStroke::fitMask() {
  const Raster& drawing = p_.doc.drawing;
  if (mask_.width() != drawing.width() || mask_.height() != drawing.height())
    mask_ = BrushMask(drawing.width(), drawing.height());
}

Rect BrushStroke::stampDrawing(int px, int py) {
  // The mask must match the drawing before the stamp writes into it at drawing coordinates.
  fitMask();
  const int side = BrushPatchSide(brush_.Size), half = side / 2;
  const int x = px - half, y = py - half;
  Raster patch(side, side);
  // The patch starts as the drawing under the square, so the stamp works over the current pixels.
  CopyRect(patch, Rect{0, 0, side, side}, p_.doc.drawing, Rect{x, y, x + side, y + side});
  StampManualBrush(patch, x, y, tip_, brush_.Strength, mask_, p_.doc.drawing.width(),
                   p_.doc.drawing.height());
  DrawAt(p_.doc.drawing, patch, x, y);
  return Rect{x, y, x + side, y + side};
}

Rect BrushStroke::stamp(int px, int py) {
  p_.flags.Processing = true;
  const Rect painted = stampDrawing(px, py);
  p_.flags.Processing = false;
  return painted;
}

void BrushStroke::renderBox(const Rect& box, FrameOffset offset) {
  Document& doc = p_.doc;
  const int bw = box.width(), bh = box.height();
  Raster src(bw, bh);
  CopyRect(src, Rect{0, 0, bw, bh}, doc.source,
           Rect{box.left - offset.x, box.top - offset.y, box.right - offset.x, box.bottom - offset.y});
  Raster dst = src;
  // For code 13 the destination starts from the drawing under the box; every other code starts
  // from the source's pixels.
  if (p_.settings.EffectIndex == 13) CopyRect(dst, Rect{0, 0, bw, bh}, doc.drawing, box);
  RunContext ctx = p_.context();
  // The box render runs with the partial-paint and centring hooks cleared.
  ctx.paintPartial = nullptr;
  ctx.centerImages = nullptr;
  ProcessManualBrush(src, dst, doc.drawing.width(), doc.drawing.height(), ctx);
  p_.endProgress();  // as after a full render: no bar stays open
  p_.view.setEffectLabel(p_.effectListText() + "   ");
  Raster old(bw, bh);
  CopyRect(old, Rect{0, 0, bw, bh}, doc.drawing, box);
  // Only the box's pixels are blended and written back; the rest of the drawing keeps the restored
  // snapshot.
  BlendByMask(old, dst, mask_, box.left, box.top);
  DrawAt(doc.drawing, old, box.left, box.top);
}

void BrushStroke::end(int px, int py, FrameOffset offset) {
  RunFlags& flags = p_.flags;
  const int code = p_.settings.EffectIndex;
  flags.RunningEffect = code;
  flags.Processing = true;
  stampDrawing(px, py);
  const std::optional<Rect> box = StrokeBox(mask_);
  if (box) {
    // Stamps laid during the stroke are replaced by the last recorded drawing before the box is
    // rendered again, but only when a snapshot exists.
    if (Raster last = p_.history.CurrentResult(); !last.empty()) p_.doc.drawing = std::move(last);
    renderBox(*box, offset);
  }
  p_.view.showDrawing(p_.doc.drawing);
  flags.Processing = false;
  // The reset comes after StrokeBox and renderBox, which both read the stroke's weights.
  mask_.fill(255);
  if (code == 13) flags.RunningEffect = 0;
  // A stroke with no box records no history entry.
  if (box) p_.history.SaveToHistory(kHistoryDrawing, p_.doc, p_.effectListText());
}

}  // namespace ol
