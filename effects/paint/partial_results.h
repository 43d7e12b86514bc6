#pragma once
// How the painters show partial results: the preview picture with its
// progress line, and runs whose working raster is not the drawing pane's.
#include "platform/canvas.h"
#include "raster/run_context.h"

namespace ol {

class PreviewProgress {
 public:
  static constexpr Colour kPen = 0xFFBE80;

  explicit PreviewProgress(const Raster& start) : picture_(start) {}

  void copy(const Raster& result, Rect r) { CopyRect(picture_, r, result, r); }
  // From column 0 toward x on rows 198 and 199.
  void line(int x) {
    DrawLine(picture_, 0, 198, x, 198, ToBgr(kPen));
    DrawLine(picture_, 0, 199, x, 199, ToBgr(kPen));
  }
  void show(RunContext& ctx) const { ctx.showPartial(picture_); }

 private:
  Raster picture_;
};

// The same run for a routine that paints a working layer: its refreshes of
// the drawing pane show nothing new.
inline RunContext PaneUntouched(const RunContext& ctx) {
  RunContext quiet = ctx;
  quiet.paintPartial = nullptr;
  return quiet;
}

}  // namespace ol
