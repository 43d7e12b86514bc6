#include "app/pipeline.h"

#include "app/drivers.h"
#include "platform/canvas.h"

namespace ol {

RunContext Pipeline::context(bool preview) {
  RunContext ctx{preview, settings, flags, store, doc.average, progress};
  ctx.pumpMessages = pumpMessages;
  ctx.paintPartial = [this](const Raster& r) { view.showDrawing(r); };
  ctx.centerImages = [this] { view.centerImages(); };
  return ctx;
}

bool Pipeline::EffectTimerTick() {
  if (flags.AbortRequested || flags.RunningEffect != 0) return false;
  int savedZoom = view.zoom();
  view.setPopupMenusEnabled(false);
  Dispatch(settings.EffectIndex);
  view.setZoom(savedZoom);
  flags.Processing = false;
  doc.ResultIsSourceCopy = false;
  history.SaveToHistory(kHistoryDrawing, doc, effectListText());
  view.setPopupMenusEnabled(true);
  view.setEffectLabel(effectListText() + "   ");
  return true;
}

void Pipeline::Dispatch(int code) {
  if (code < 0 || code > 26) {
    pump();
    flags.Processing = false;
    return;
  }
  const DriverSpec* driver = DriverFor(code);
  if (!driver) raiseFailure("The effect \"" + EffectName(code) + "\" is not available in this version");
  if (code != 20) flags.Processing = true;
  view.setZoom(100);
  if (driver->centre) view.centerImages();
  if (driver->prefill) doc.drawing = doc.source;
  driver->steps(*this);
  Finalize();
  flags.Processing = false;
  if (driver->endsRunningEffect) flags.RunningEffect = 0;
}

namespace {

// The drawing's window of the source's size, centred on the drawing's
// centre. Equal parity gives equal sizes, so nothing is stretched.
Rect CentredWindow(int outer, int inner, int outerH, int innerH) {
  int left = outer / 2 - inner / 2, top = outerH / 2 - innerH / 2;
  int right = (outer - inner) % 2 == 0 ? left + inner : inner / 2 + outer / 2;
  int bottom = (outerH - innerH) % 2 == 0 ? top + innerH : innerH / 2 + outerH / 2;
  return Rect{left, top, right, bottom};
}

}  // namespace

void Pipeline::Finalize() {
  if (flags.AbortRequested) {
    progress.ShowProgress(flags.Processing, 100, 100, 1, 1);
    view.centerImages();
    flags.Processing = false;
    return;
  }
  if (settings.AddFrame) raiseFailure("Frames are not available in this version");
  const int sw = doc.source.width(), sh = doc.source.height();
  Raster framed(sw, sh);
  framed.fill(ToBgr(settings.FrameFillColor));
  CopyRect(framed, Rect{0, 0, sw, sh}, doc.drawing,
           CentredWindow(doc.drawing.width(), sw, doc.drawing.height(), sh));
  doc.drawing = std::move(framed);
  view.showDrawing(doc.drawing);
  flags.Processing = false;
  if (!batchVisible()) doc.ReshowParameters = true;
  view.centerImages();
  if (settings.AddText) raiseFailure("The text overlay is not available in this version");
}

}  // namespace ol
