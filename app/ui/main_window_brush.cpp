// The drawing pane's mouse in manual-brush mode: strokes that stamp the
// brush and, on release, render the current effect again under them.
#include <QMouseEvent>
#include <algorithm>

#include "app/brush_edge_scroll.h"
#include "app/brush_stroke.h"
#include "app/ui/main_window.h"
#include "kit/ui/raster_image.h"
#include "dialogs/ui/text_window.h"
#include "settings/ui/brush_cursor.h"
#include "settings/ui/drawing_parameters_window.h"
#include "settings/ui/retouch_brush_window.h"

namespace ol::ui {

// Builds the retouch-brush window on first use and keeps it afterwards; the shown callers only
// close it, so the same window is shown again by later brush sessions.
TForm13& TForm1::retouchWindow() {
  if (!form13_) form13_ = new TForm13(*this);
  return *form13_;
}

// The brush cursor is built from the current zoom and the retouch brush size, so it matches the
// stamp on screen; otherwise the pane shows the open hand used for panning.
void TForm1::setDrawingCursor(bool brush) {
  if (brush)
    scrollBox2_->setCursor(BrushCursor(zoom_, program_.retouch.Size));
  else
    scrollBox2_->setCursor(Qt::OpenHandCursor);
}

// The drawing goes to history after the mask is made and before any stroke, under the current
// effect name, so the state before brushing stays reachable by undo.
void TForm1::startManualBrush() {
  Document& doc = program_.doc;
  retouchWindow().show();
  setDrawingCursor(true);
  program_.flags.ManualBrushMode = true;
  program_.ManualBrushMask.emplace(doc.drawing.width(), doc.drawing.height());
  program_.history.SaveToHistory(kHistoryDrawing, doc, doc.EffectName);
  refreshUndoRedo();
}

// Leaves brush mode and drops the mask; the retouch window is closed only if it was ever built.
void TForm1::endManualBrush() {
  program_.flags.ManualBrushMode = false;
  program_.ManualBrushMask.reset();
  setDrawingCursor(false);
  if (form13_) form13_->close();
}

// A double click shows the drawing full screen, but never during a run or while brushing, where
// clicks belong to the strokes.
void TForm1::wireDrawingPane() {
  setDrawingCursor(false);
  toolWindows.closeRetouchBrushWindow = [this] {
    if (form13_ && form13_->isVisible()) form13_->close();
  };
  scrollBox2_->onPress = [this](QMouseEvent* e) { Image2MouseDown(e); };
  scrollBox2_->onMove = [this](QMouseEvent* e) { Image2MouseMove(e); };
  scrollBox2_->onRelease = [this](QMouseEvent* e) { Image2MouseUp(e); };
  scrollBox2_->onDoubleClick = [this](QMouseEvent*) {
    if (program_.flags.Processing || program_.flags.ManualBrushMode) return;
    ShowResultHint = false;
    refreshResultHint();
    showFullScreen(program_.doc.drawing);
  };
}

// Subtracts the picture's offset inside the pane, then PicturePosition maps each axis through
// zoom_; e.g. a click at x=250 with the picture's left at 50 hands 200 pane pixels to
// PicturePosition.
QPoint TForm1::drawingPosition(QMouseEvent* e) const {
  const Placement& p = scrollBox2_->placement();
  const QPoint c = e->position().toPoint();
  return QPoint(PicturePosition(c.x() - p.left, zoom_), PicturePosition(c.y() - p.top, zoom_));
}

// The tooltip is shown only while ShowResultHint is set and no run is going; otherwise it is
// cleared.
void TForm1::refreshResultHint() {
  const bool shown = ShowResultHint && !program_.flags.Processing;
  scrollBox2_->setToolTip(shown ? QString::fromStdString(texts_.DrawingHint) : QString());
}

// Presses during the full-screen cooldown are dropped. Outside brush mode the pane's own press
// runs first; if it started a pan over the visible overlay text, the pan becomes a text drag
// instead. In brush mode a press during a run is ignored, and otherwise a fresh mask starts the
// stroke.
void TForm1::Image2MouseDown(QMouseEvent* e) {
  const RunFlags& f = program_.flags;
  if (FullScreenCooldown) return;
  ShowResultHint = false;
  refreshResultHint();
  if (!f.ManualBrushMode) {
    paneMousePress(e);
    if (Panning && overText(drawingPosition(e))) {
      Panning = false;
      TextDragging = true;
      form9_->chooseUserDefined();
    }
    return;
  }
  if (f.Processing || f.RunningEffect != 0) return;
  program_.ManualBrushMask.emplace(program_.doc.drawing.width(), program_.doc.drawing.height());
}

// Order matters: text dragging ends when the left button is no longer held, and hovering over text
// shows the move cursor. Panning still works in brush mode. Stamping needs the left button and a
// mask, and only the painted rectangle is repainted. Edge scrolling runs on every brush-mode move
// that gets past the run check, even without a stamp.
void TForm1::Image2MouseMove(QMouseEvent* e) {
  const RunFlags& f = program_.flags;
  if (f.PaintingBrushFrame) return;
  refreshResultHint();
  if (TextDragging && !(e->buttons() & Qt::LeftButton)) TextDragging = false;  // its release went elsewhere
  if (TextDragging) return dragText(e);
  if (!f.ManualBrushMode && !Panning && !crop_.CropMode)
    scrollBox2_->setCursor(overText(drawingPosition(e)) ? Qt::SizeAllCursor : Qt::OpenHandCursor);
  if (!f.ManualBrushMode || Panning) return paneMouseMove(e);
  if (f.Processing || f.RunningEffect != 0) return;
  if ((e->buttons() & Qt::LeftButton) && program_.ManualBrushMask) {
    const QPoint at = drawingPosition(e);
    const Rect painted = BrushStroke(program_.pipeline, *program_.ManualBrushMask, program_.retouch,
                                     program_.store.retouchTip())
                             .stamp(at.x(), at.y());
    showDrawingPart(painted);
  }
  brushEdgeScroll(e->position().toPoint());
}

// Clamps the stamp to the drawing; e.g. (-5,10,20,30) on a 100x80 drawing becomes (0,10,20,30).
// Only that part is copied and sent with its top-left corner. A rectangle that is empty after
// clamping paints nothing.
void TForm1::showDrawingPart(const Rect& r) {
  const Raster& drawing = program_.doc.drawing;
  const Rect shown{std::max(r.left, 0), std::max(r.top, 0), std::min(r.right, drawing.width()),
                   std::min(r.bottom, drawing.height())};
  if (shown.width() <= 0 || shown.height() <= 0) return;
  Raster part(shown.width(), shown.height());
  CopyRect(part, Rect{0, 0, shown.width(), shown.height()}, drawing, shown);
  scrollBox2_->updatePicturePart(ToQImage(part), QPoint(shown.left, shown.top));
}

// When the pointer nears the pane's edge the drawing moves, and the source pane is centred on the
// new placement so both pictures stay aligned.
void TForm1::brushEdgeScroll(QPoint inPane) {
  Placement drawing = scrollBox2_->placement();
  if (!BrushEdgeScroll(drawing, scrollBox2_->paneSize(), inPane.x(), inPane.y())) return;
  scrollBox2_->setPlacement(drawing);
  Placement source = scrollBox1_->placement();
  CentreOn(source, drawing);
  scrollBox1_->setPlacement(source);
}

// Inside the overlay text while the text window is open.
bool TForm1::overText(QPoint at) const {
  if (!form9_ || !form9_->isVisible()) return false;
  const TextOverlay& t = program_.text;
  return t.TextShown && at.x() >= t.TextLeft && at.x() < t.TextLeft + t.BackgroundBitmap.width() &&
         at.y() >= t.TextTop && at.y() < t.TextTop + t.BackgroundBitmap.height();
}

// The text centred on the pointer; near the pane's edge both pictures move.
void TForm1::dragText(QMouseEvent* e) {
  const QPoint at = drawingPosition(e);
  const Raster& box = program_.text.BackgroundBitmap;
  // Centres the text box on the pointer; e.g. a 60x20 box at (100,50) gets its top-left at
  // (70,40).
  form9_->moveText(at.x() - box.width() / 2, at.y() - box.height() / 2);
  const QPoint c = e->position().toPoint();
  const Placement& d = scrollBox2_->placement();
  const int w = scrollBox2_->width(), h = scrollBox2_->height();
  // Scrolls 4 pixels only within 10 pixels of an edge, and only while the picture still extends
  // past that side, so a fully shown edge never scrolls.
  const int dx = (c.x() < 10 && d.left < 0) ? 4 : (c.x() > w - 10 && d.left > w - d.width) ? -4 : 0;
  const int dy = (c.y() < 10 && d.top < 0) ? 4 : (c.y() > h - 10 && d.top > h - d.height) ? -4 : 0;
  if (dx || dy) moveBoth(dx, dy);
  scrollBox1_->update();
}

// The text drag ends on every release. In brush mode the stroke ends at the release point, using
// an offset from both panes' sizes and the zoom. The retouch window is then activated again.
void TForm1::Image2MouseUp(QMouseEvent* e) {
  const RunFlags& f = program_.flags;
  TextDragging = false;
  if (!f.ManualBrushMode) return paneMouseRelease(e, 7);
  Panning = false;
  if (f.Processing || f.RunningEffect != 0) return;
  Document& doc = program_.doc;
  // A release without a press on the drawing still ends a stroke of its own.
  if (!program_.ManualBrushMask) program_.ManualBrushMask.emplace(doc.drawing.width(), doc.drawing.height());
  const QPoint at = drawingPosition(e);
  const Placement &d = scrollBox2_->placement(), &s = scrollBox1_->placement();
  if (form4_) form4_->hide();
  BrushStroke(program_.pipeline, *program_.ManualBrushMask, program_.retouch, program_.store.retouchTip())
      .end(at.x(), at.y(), FrameOffsetOf(d.width, d.height, s.width, s.height, zoom_));
  refreshUndoRedo();
  if (form13_ && form13_->isVisible()) form13_->activateWindow();
}

}  // namespace ol::ui
