/*
 * Draws the frames window's square preview. DrawFramePreview sizes the raster, hands it to one
 * helper chosen by the frame style, and always ends with the two black rings of OutlinePreview.
 * The plain and brushstroke styles lay fill bands along the top and the left and place the
 * source's corner half a margin in. The pictured styles stretch a frame picture over the preview,
 * scan it for where its opening begins, and place the source inside. The triptych style shrinks
 * the whole framed panel set into a centred band.
 */
#include "app/frame_preview.h"

#include <algorithm>
#include <cmath>

#include "app/frame_finishing.h"
#include "platform/canvas.h"
#include "raster/pictured_frame.h"
#include "raster/triptych_frame.h"

namespace ol {

namespace {

constexpr int kS = kFramePreviewSize;
constexpr Bgr kGrey{128, 128, 128};
constexpr int kStretchedFrame = 700;  // the frame picture's stretched size; the preview shows its corner
// The row or column along which LastDarkFromEnd looks for the frame's inner edge.
constexpr int kScanLine = 180;
// Fill values below this get a white background behind the triptych; other values get grey.
constexpr Colour kLightFillLimit = 10648000;
// From this margin on, the brushstroke preview shows only its plain bands.
constexpr int kMaxStrokedMargin = 350;

void DrawSource(Raster& preview, const Raster& source, int x, int y) {
  CopyRect(preview, Rect{x, y, x + source.width(), y + source.height()}, source,
           Rect{0, 0, source.width(), source.height()});
}

// The fill-colour bands along the top and the left, the source over them.
void FillBandsAndSource(Raster& preview, const FramePreviewScene& scene, int h) {
  const Bgr fill = ToBgr(scene.fill);
  // The bands start at 2 because OutlinePreview later paints the two outer pixels black. Both
  // bands are h deep. With a margin of 40, h is 20, the bands cover 2..21 and the source starts at
  // (20, 20).
  FillRect(preview, Rect{2, 2, kS, h + 2}, fill);
  FillRect(preview, Rect{2, 2, h + 2, kS}, fill);
  DrawSource(preview, scene.source, h, h);
}

void PlainPreview(Raster& preview, const FramePreviewScene& scene, int h, bool lined) {
  preview.fill(kGrey);
  FillBandsAndSource(preview, scene, h);
  if (!lined) return;
  const Bgr line = ToBgr(scene.line);
  // Both lines run at h - 2, inside the fill bands and two pixels before the source's corner. With
  // h = 20 they run along row 18 and column 18.
  DrawLine(preview, h - 2, h - 2, kS, h - 2, line);
  DrawLine(preview, h - 2, h - 2, h - 2, kS, line);
}

// Where a scan finds no frame edge, the preview starts the opening at 0.
int LastDarkFromEnd(const Raster& preview, bool rows) {
  // The scan walks from the far end toward 0 and stops at the first pixel IsOpening rejects, which
  // is the inner edge of the frame.
  for (int i = kS - 1; i >= 0; --i) {
    const Bgr p = rows ? preview.at(kScanLine, i) : preview.at(i, kScanLine);
    if (!IsOpening(p)) return i;
  }
  return 0;
}

void PicturedPreview(Raster& preview, const FramePreviewScene& scene, int h, PictureId picture, bool tinted) {
  const Raster& frame = scene.store.framePicture(picture);
  CopyRect(preview, Rect{0, 0, kStretchedFrame, kStretchedFrame}, frame,
           Rect{0, 0, frame.width(), frame.height()});
  // The scans run before the tint, so they test the frame picture's own colours. top comes from a
  // scan down the column and left from a scan along the row.
  const int top = LastDarkFromEnd(preview, true), left = LastDarkFromEnd(preview, false);
  if (tinted) TintRaster(preview, scene.frames.Tint);
  // The fill covers everything from the opening's corner outward. The source then sits h further
  // in: with top = left = 60 and h = 20 it starts at (80, 80).
  FillRect(preview, Rect{left, top, kS, kS}, ToBgr(scene.fill));
  DrawSource(preview, scene.source, left + h, top + h);
}

void TriptychPreview(Raster& preview, const FramePreviewScene& scene, int m) {
  const Raster& src = scene.source;
  const int spacing = scene.frames.PanelSpacing;
  // This is the framed triptych's full size, kept in long double for the ratio below. Example: m =
  // 20, a 300 x 200 source and spacing 10 give wide = 360 and high = 240.
  const long double wide = 2 * m + src.width() + 2 * spacing, high = 2 * m + src.height();
  preview.fill(scene.fill < kLightFillLimit ? kWhite : kGrey);
  Raster panels = src;
  const Bgr fill = ToBgr(scene.fill);
  // The frame is added to a copy, so scene.source keeps its natural size.
  AddTriptychFrame(panels, m, spacing, fill);
  Rect band;
  if (wide >= high) {
    // With the sizes above, k = floor(200 * 240 / 360) / 2 = 133 / 2 = 66, so the band covers rows
    // 34..166 across the full width.
    const int k = int(std::floor(kS * high / wide)) / 2;
    band = Rect{0, kS / 2 - k, kS, kS / 2 + k};
  } else {
    const int k = int(std::floor(kS * wide / high)) / 2;
    band = Rect{kS / 2 - k, 0, kS / 2 + k, kS};
  }
  FillRect(preview, band, fill);
  // The whole framed panel set is stretched into the band that was just filled.
  CopyRect(preview, band, panels, Rect{0, 0, panels.width(), panels.height()});
}

void BrushstrokePreview(Raster& preview, const FramePreviewScene& scene, int m, RunContext& ctx,
                        const std::function<void()>& repaint) {
  const int h = m / 2;
  // A black background is used here, unlike the grey of the other styles.
  preview.fill(kBlack);
  FillBandsAndSource(preview, scene, h);
  // The plain bands are shown through repaint and ctx.pump() before the slower stroke painting
  // starts.
  if (repaint) repaint();
  ctx.pump();
  if (m >= kMaxStrokedMargin) return;
  // PaintingBrushFrame stays set after this function returns; only Processing is cleared at the
  // end.
  ctx.flags.PaintingBrushFrame = true;
  ctx.flags.Processing = true;
  // The band depth is twice h, which is the margin rounded down to even, with at least 10 pixels.
  // A margin of 31 gives 30, and a margin of 5 gives 10.
  const int t = std::max(10, h * 2);
  PaintFrameBand(preview, Rect{0, 0, kS, t}, FrameEdge::Top, AcrossStrokes(t), ctx);
  PaintFrameBand(preview, Rect{0, 0, t, kS}, FrameEdge::Left, DownStrokes(t), ctx);
  ctx.pump();
  ctx.flags.Processing = false;
}

}  // namespace

void OutlinePreview(Raster& preview) {
  // The rings sit at insets 0 and 1, so they cover the outer two pixels that the fill bands leave
  // out.
  DrawInsetRing(preview, 0, kBlack);
  DrawInsetRing(preview, 1, kBlack);
}

void DrawFramePreview(Raster& preview, const FramePreviewScene& scene, RunContext& ctx,
                      const std::function<void()>& repaint) {
  preview.setSize(kS, kS);
  const FrameSettings& f = scene.frames;
  // h, half the margin, is where the plain and pictured styles place the source.
  const int m = f.Margin, h = m / 2;
  switch (f.FrameStyle) {
    case kRealisticFrame:
      PicturedPreview(preview, scene, h, RealisticFramePicture(f.RealisticNumber), false);
      break;
    case kColouredFrame:
      PicturedPreview(preview, scene, h, ColouredFramePicture(f.ColouredNumber), true);
      break;
    case kTriptychFrame:
      TriptychPreview(preview, scene, m);
      break;
    case kBrushstrokeFrame:
      BrushstrokePreview(preview, scene, m, ctx, repaint);
      break;
    default:
      // Every style not handled above falls back to the plain bands; only kLinedFrame adds the
      // line.
      PlainPreview(preview, scene, h, f.FrameStyle == kLinedFrame);
      break;
  }
  OutlinePreview(preview);
}

}  // namespace ol
