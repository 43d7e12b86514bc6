#include "app/pipeline.h"

#include "app/drivers.h"
#include "app/frame_finishing.h"
#include "platform/canvas.h"
#include "raster/triptych_frame.h"

namespace ol {

RunContext Pipeline::context(bool preview) {
  RunContext ctx{preview,
                 settings,
                 flags,
                 store,
                 doc.average,
                 progress,
                 globalRandom(),
                 pumpMessages,
                 [this](const Raster& r) { view.showDrawing(r); },
                 [this] { view.centerImages(); }};
  return ctx;
}

void Pipeline::endProgress() {
  if (progress.running()) progress.ShowProgress(true, 101, 100, 1, 1);
}

namespace {

// Puts the panes back as they were before the run when the run raises.
class RunViewGuard {
 public:
  explicit RunViewGuard(Pipeline& p) : p_(p), savedZoom_(p.view.zoom()) {}
  ~RunViewGuard() {
    if (done_) return;
    p_.endProgress();
    p_.flags.Processing = false;
    p_.view.setZoom(savedZoom_);
    p_.view.setPopupMenusEnabled(true);
  }
  int savedZoom() const { return savedZoom_; }
  void done() { done_ = true; }

 private:
  Pipeline& p_;
  int savedZoom_;
  bool done_ = false;
};

}  // namespace

bool Pipeline::EffectTimerTick() {
  if (flags.AbortRequested || flags.RunningEffect != 0) return false;
  if (stopEffectTimer) stopEffectTimer();
  RunViewGuard guard(*this);
  view.setPopupMenusEnabled(false);
  Dispatch(settings.EffectIndex);
  guard.done();
  endProgress();
  view.setZoom(guard.savedZoom());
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

// The hourglass for the life of a frame step, however it ends.
class BusyCursor {
 public:
  explicit BusyCursor(PaneView& view) : view_(view) { view_.setBusyCursor(true); }
  ~BusyCursor() { view_.setBusyCursor(false); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;

 private:
  PaneView& view_;
};

// The drawing's cover while the brushstroke frame is painted.
class FrameCover {
 public:
  explicit FrameCover(PaneView& view) : view_(view) { view_.showFrameCover(true); }
  ~FrameCover() { view_.showFrameCover(false); }
  FrameCover(const FrameCover&) = delete;
  FrameCover& operator=(const FrameCover&) = delete;

 private:
  PaneView& view_;
};

}  // namespace

void Pipeline::storeResultSize() {
  doc.ResultWidth = doc.drawing.width();
  doc.ResultHeight = doc.drawing.height();
}

void Pipeline::fitIntoFramePicture(PictureId picture, FrameTint tint) {
  BusyCursor busy(view);
  FitIntoFrame(doc.drawing, store.framePicture(picture), tint);
  storeResultSize();
  view.setZoom(100);
  view.centerImages();
}

void Pipeline::AddFrame(int number) { fitIntoFramePicture(RealisticFramePicture(number), {}); }

void Pipeline::AddColorFrame(int number) { fitIntoFramePicture(ColouredFramePicture(number), frames.Tint); }

// The drawing, cut or padded to the source's size, centred on a canvas
// larger by the margin, with the frame of the chosen style.
void Pipeline::frameDrawing() {
  const bool framed = settings.AddFrame;
  const int style = frames.FrameStyle;
  const bool pictured = framed && (style == kRealisticFrame || style == kColouredFrame);
  int m = framed && style != kTriptychFrame ? frames.Margin : 0;
  const int h = m / 2;
  if (pictured) InsetShadow(doc.drawing);
  const int sw = doc.source.width(), sh = doc.source.height();
  const Bgr fill = ToBgr(settings.FrameFillColor);
  // A drawing of the source's size with no margin would only be copied.
  if (m != 0 || doc.drawing.width() != sw || doc.drawing.height() != sh) {
    Raster canvas(sw + m, sh + m, fill);
    CopyRect(canvas, Rect{h, h, sw + h, sh + h}, doc.drawing,
             CentredWindow(doc.drawing.width(), sw, doc.drawing.height(), sh));
    if (framed && m > 0 && style != kTriptychFrame)
      m = DrawFrameOutline(canvas, m, style == kLinedFrame, fill, ToBgr(settings.FrameLineColor));
    doc.drawing = std::move(canvas);
  }
  view.showDrawing(doc.drawing);
  storeResultSize();
  if (pictured) InsetShadow(doc.drawing);
  if (!framed) return;
  if (style == kBrushstrokeFrame) {
    BusyCursor busy(view);
    view.centerImages();
    FrameCover cover(view);
    RunContext ctx = context();
    PaintBrushstrokeFrame(doc.drawing, m, ctx);
  }
  if (style == kRealisticFrame) AddFrame(frames.RealisticNumber);
  if (style == kColouredFrame) AddColorFrame(frames.ColouredNumber);
  if (style == kTriptychFrame) AddTriptychFrame(doc.drawing, frames.Margin, frames.PanelSpacing, fill);
}

void Pipeline::Finalize() {
  if (flags.AbortRequested) {
    doc.ResultWidth = doc.source.width();
    doc.ResultHeight = doc.source.height();
    progress.ShowProgress(flags.Processing, 100, 100, 1, 1);
    // A driver may have stopped between painting its working raster and
    // showing it: the pane shows what the document keeps.
    view.showDrawing(doc.drawing);
    view.centerImages();
    flags.Processing = false;
    return;
  }
  frameDrawing();
  storeResultSize();
  view.showDrawing(doc.drawing);
  flags.Processing = false;
  if (!batchVisible()) doc.ReshowParameters = true;
  view.centerImages();
  if (settings.AddText) AddTextOverlay();
  if (recollapseParameters) recollapseParameters();
}

TextTarget Pipeline::textTarget() {
  return TextTarget{doc.drawing,        doc.drawing.width(), doc.drawing.height(),
                    doc.source.width(), doc.source.height(), settings.AddFrame};
}

void Pipeline::AddTextOverlay() {
  TextTarget target = textTarget();
  // The run replaced the drawing under any preview the text window had.
  text.TextShown = false;
  text.FormActivate(target);
  text.Apply(target);
  view.showDrawing(doc.drawing);
  history.SaveToHistory(kHistoryDrawing, doc, effectListText());
  text.Close(doc.drawing);
  if (closeTextWindow) closeTextWindow();
}

}  // namespace ol
