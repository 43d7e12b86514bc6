/*
 * Applies the five slider adjustments to a raster in a fixed order and keeps the drag state of the
 * 150-pixel preview crop. FormShow resets the crop, beginDrag records the pointer, dragTo moves
 * the origin by the pointer's travel while Dragging is set, and PreviewCrop copies the source at
 * that origin before framing it.
 */
#include "dialogs/source_modification.h"

#include <algorithm>

#include "platform/canvas.h"
#include "raster/blur.h"
#include "raster/median_smooth.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"
#include "raster/window_tone.h"

namespace ol {

namespace {

constexpr int kContrastLevel = 127;

void BlurOrSharpen(Raster& target, int bs) {
  // Negative amounts count up to -1. Bs -5 gives two 3x3 blurs (i = -5 and -4) and then three
  // softens, Bs -2 gives two softens, and Bs 0 or above skips this loop.
  for (int i = bs; i <= -1; ++i) {
    if (i < -3)
      Blur3x3(target);
    else
      Soften(target);
  }
  for (int i = 0; i < bs; ++i) Sharpen(target);
}

int ClampOrigin(int origin, int sourceSide) {
  // A source narrower than the crop pins the origin at 0. Otherwise a width of 400 allows origins
  // 0..250, so 300 becomes 250.
  if (sourceSide < kModificationPreviewSide) return 0;
  return std::clamp(origin, 0, sourceSide - kModificationPreviewSide);
}

}  // namespace

void ApplySourceAdjustments(Raster& target, const SourceAdjustments& a, RunContext& ctx) {
  // The median window is Med + 2 wide, so Med 1 gives 3 and Med 0 skips the filter.
  if (a.Med > 0) target = MedianSmooth(target, a.Med + 2);
  ChangeBrightness(target, a.Lum);
  // Negative contrast works around level 127. Zero or positive doubles the amount, so Con 30
  // passes 60.
  if (a.Con < 0)
    ContrastAroundLevel(target, kContrastLevel, a.Con);
  else
    IncreaseContrast(target, 2 * a.Con, ctx);
  ChangeSaturation(target, a.Sat, ctx);
  BlurOrSharpen(target, a.Bs);
}

void SourceModification::FormShow() {
  PendingChange = -1;
  PreviewX = 110;
  PreviewY = 0;
  Dragging = false;
}

void SourceModification::beginDrag(int x, int y) {
  Dragging = true;
  LastX = x;
  LastY = y;
}

void SourceModification::dragTo(int x, int y, const Raster& source) {
  if (!Dragging) return;
  // Subtracting the pointer's travel makes the image follow the hand: moving 10 pixels right
  // lowers PreviewX by 10.
  PreviewX = ClampOrigin(PreviewX - (x - LastX), source.width());
  PreviewY = ClampOrigin(PreviewY - (y - LastY), source.height());
  LastX = x;
  LastY = y;
}

Raster PreviewCrop(const Raster& source, int x, int y) {
  const int side = kModificationPreviewSide;
  Raster preview(side, side);
  CopyRect(preview, Rect{0, 0, side, side}, source, Rect{x, y, x + side, y + side});
  DrawPreviewBorder(preview);
  return preview;
}

void DrawPreviewBorder(Raster& preview) {
  const int side = kModificationPreviewSide;
  // Draws two nested one-pixel frames. With side 150, inset 1 covers rows 1 and 148 and columns 1
  // and 148.
  for (int inset = 0; inset < 2; ++inset) {
    const int far = side - inset;
    FillRect(preview, Rect{inset, inset, far, inset + 1}, kBlack);
    FillRect(preview, Rect{inset, far - 1, far, far}, kBlack);
    FillRect(preview, Rect{inset, inset, inset + 1, far}, kBlack);
    FillRect(preview, Rect{far - 1, inset, far, far}, kBlack);
  }
}

}  // namespace ol
