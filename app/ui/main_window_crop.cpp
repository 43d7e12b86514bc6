// Crop mode on the main window: the crop icon, the drag on either picture
// with its brightened selection, the question at the release and the cut.
#include <functional>

#include <QMouseEvent>

#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "app/ui/main_window.h"
#include "kit/ui/raster_image.h"
#include "raster/tone.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

constexpr int kHighlightPercent = 55;

// Hands the panes' mouse events to the crop steps before the panes see them.
class MouseHook : public QObject {
 public:
  MouseHook(QObject* parent, std::function<bool(QObject*, QMouseEvent*)> hook)
      : QObject(parent), hook_(std::move(hook)) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        return hook_(watched, static_cast<QMouseEvent*>(event));
      default:
        return false;
    }
  }

 private:
  std::function<bool(QObject*, QMouseEvent*)> hook_;
};

QRect ToQRect(const Rect& r) { return QRect(r.left, r.top, r.width(), r.height()); }

}  // namespace

void TForm1::installCropMouse() {
  auto* hook = new MouseHook(this, [this](QObject* pane, QMouseEvent* e) {
    bool handled = false;
    Guarded([&] { handled = cropMouse(static_cast<PaneWidget*>(pane), e); });
    return handled;
  });
  scrollBox1_->installEventFilter(hook);
  scrollBox2_->installEventFilter(hook);
}

void TForm1::CropStart() {
  toolWindows.closeRetouchBrushWindow();
  for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) pane->setCursor(Qt::CrossCursor);
  crop_.CropStart(program_.flags);
}

// True when the crop steps took the event; the pane's own handling runs
// otherwise.
bool TForm1::cropMouse(PaneWidget* pane, QMouseEvent* e) {
  if (!crop_.CropMode) return false;
  const Placement& p = pane->placement();
  const Point at{e->position().toPoint().x() - p.left, e->position().toPoint().y() - p.top};
  const RunFlags& flags = program_.flags;
  switch (e->type()) {
    case QEvent::MouseButtonPress: {
      if (FullScreenCooldown) return true;
      // The pictures are not cut while an effect reads or paints them.
      if (flags.Processing || flags.RunningEffect != 0) return false;
      if (pane == scrollBox2_ && flags.ManualBrushMode) return false;
      if (at.x < 0 || at.y < 0 || at.x >= p.width || at.y >= p.height) return true;
      cropPress(pane, at);
      return true;
    }
    case QEvent::MouseMove:
      if (!crop_.CropDragging || pane != cropPane_) return false;
      if (!flags.PaintingBrushFrame) cropMove(pane, e, at);
      return true;
    case QEvent::MouseButtonRelease:
      if (!crop_.CropDragging || pane != cropPane_) return false;
      cropRelease(pane, at);
      return true;
    default:
      return false;
  }
}

void TForm1::cropPress(PaneWidget* pane, Point at) {
  crop_.press(at, zoom_);
  cropPane_ = pane;
  Raster highlight = pane == scrollBox1_ ? program_.doc.source : program_.doc.drawing;
  ChangeBrightness(highlight, kHighlightPercent);
  cropHighlight_ = ToQImage(highlight);
}

void TForm1::cropMove(PaneWidget* pane, QMouseEvent* e, Point at) {
  const QPoint cursor = e->position().toPoint();
  Point step = EdgeScroll({cursor.x(), cursor.y()}, pane->paneSize(), pane->placement());
  if (step.x != 0 || step.y != 0) {
    for (PaneWidget* each : {scrollBox1_, scrollBox2_}) {
      Placement moved = each->placement();
      MoveBy(moved, step.x, step.y);
      each->setPlacement(moved);
    }
  }
  const Placement& p = pane->placement();
  pane->setSelection(cropHighlight_, ToQRect(crop_.selection(at, {p.width, p.height}, zoom_)));
}

void TForm1::cropRelease(PaneWidget* pane, Point at) {
  const Placement& p = pane->placement();
  const Rect area = crop_.release(at, {p.width, p.height}, zoom_);
  const bool onSource = pane == scrollBox1_;
  scrollBox1_->setCursor(Qt::OpenHandCursor);
  scrollBox2_->setCursor(onSource && program_.flags.ManualBrushMode ? Qt::CrossCursor : Qt::OpenHandCursor);
  cropPane_ = nullptr;
  // A run that started during the drag keeps its pictures and its busy flag.
  const bool runStarted = program_.flags.Processing || program_.flags.RunningEffect != 0;
  const bool ok = !runStarted && area.width() > 0 && area.height() > 0 && askCrop();
  pane->clearSelection();
  cropHighlight_ = QImage();
  if (runStarted) return;
  if (ok) {
    const CropTarget target = onSource ? CropTarget::Source : CropTarget::Drawing;
    ApplyCrop(program_, target, area);
    pane->setPicture(ToQImage(onSource ? program_.doc.source : program_.doc.drawing));
    relayoutPanes(zoom_);
    centerImages();
    refreshUndoRedo();
    if (onSource) {
      refreshStatus();
      if (form4_) form4_->sourceChanged();
    }
  }
  program_.flags.Processing = false;
}

// The drawing-parameters window steps aside for the time of the question.
bool TForm1::askCrop() {
  const bool parametersShown = form4_ && form4_->isShown();
  if (parametersShown) form4_->close();
  bool ok = Dialogs().ask(QString::fromStdString(messages_.MsgCropImage), QStringLiteral("?"),
                          QMessageBox::Question);
  if (parametersShown) form4_->show();
  return ok;
}

}  // namespace ol::ui
