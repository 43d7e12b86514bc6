#pragma once
// The source-modification window's state and filter chain (the window
// TForm11 owns this model): five slider amounts, the change waiting for the
// preview delay, and the 150 x 150 preview crop that the user can drag.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

constexpr int kModificationPreviewSide = 150;
constexpr int kModificationDelay = 200;  // ms from a change to the filtered preview

struct SourceAdjustments {
  int Lum = 0;  // -100..100
  int Con = 0;  // -100..100
  int Sat = 0;  // -100..100
  int Bs = 0;   // -5..5: blur passes below 0, sharpen passes above
  int Med = 0;  // 0..9: median window Med + 2 wide
};

// The chain in its fixed order: median, luminosity, contrast, saturation,
// blur or sharpen.
void ApplySourceAdjustments(Raster& target, const SourceAdjustments& a, RunContext& ctx);

struct SourceModification {
  SourceAdjustments values;
  int PendingChange = -1;  // the slider (1..5) changed last, -1 for none
  int PreviewX = 110, PreviewY = 0;
  bool Dragging = false;
  int LastX = 0, LastY = 0;

  // A new showing: nothing pending, the crop back at (110, 0).
  void FormShow();
  void beginDrag(int x, int y);
  // Moves the crop against the pointer, kept inside `source`.
  void dragTo(int x, int y, const Raster& source);
  void endDrag() { Dragging = false; }
};

// The source's crop at the preview origin with its two-pixel black border;
// what lies past the source stays white.
Raster PreviewCrop(const Raster& source, int x, int y);
void DrawPreviewBorder(Raster& preview);

}  // namespace ol
