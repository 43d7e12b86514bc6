// The two panes: shared zoom, centring, panning with inertia, the toolbar's
// zoom icons and the full-screen view.
#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWheelEvent>

#include "app/status_line.h"
#include "app/ui/busy_cover.h"
#include "app/ui/full_screen_window.h"
#include "app/ui/main_window.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "kit/ui/raster_image.h"
#include "raster/resample.h"
#include "raster/soften_sharpen.h"

namespace ol::ui {

void TForm1::relayoutPanes(int percent) {
  // Each pane is rescaled to the percentage from its own placement and then bounded to the pane's
  // size.
  const Document& doc = program_.doc;
  for (auto [pane, picture] : {std::pair{scrollBox1_, &doc.source}, std::pair{scrollBox2_, &doc.drawing}}) {
    Placement p = pane->placement();
    Rescale(p, picture->width(), picture->height(), percent);
    Bound(p, pane->paneSize());
    pane->setPlacement(p);
  }
}

void TForm1::setZoom(int percent) {
  // Unlike changeZoom, this leaves the zoom box alone and relays out even during processing.
  zoom_ = ClampZoom(percent);
  relayoutPanes(zoom_);
  writeZoomValue();
}

void TForm1::changeZoom(int percent) {
  panel1_->hideZoomBox();
  zoom_ = ClampZoom(percent);
  // During processing the zoom value and its text change, but the panes keep their layout.
  if (!program_.flags.Processing) relayoutPanes(zoom_);
  writeZoomValue();
  if (program_.flags.ManualBrushMode) setDrawingCursor(true);
}

// Ctrl++ (also Ctrl+=, the same key without Shift), Ctrl+- and Ctrl+0: in,
// out and to fit, as in other picture programs.
void TForm1::addZoomKeys() {
  // Each shortcut is window-wide, is ignored while an effect runs, and runs its zoom inside
  // Guarded.
  auto key = [this](std::initializer_list<QKeySequence> keys, std::function<void()> zoom) {
    auto* action = new QAction(this);
    action->setShortcuts(QList<QKeySequence>(keys));
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, [this, zoom] {
      if (!program_.flags.Processing) Guarded(zoom);
    });
    addAction(action);
  };
  key({QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
      [this] { changeZoom(KeyZoomIn(zoom_)); });
  key({QKeySequence(Qt::CTRL | Qt::Key_Minus)}, [this] { changeZoom(KeyZoomOut(zoom_)); });
  key({QKeySequence(Qt::CTRL | Qt::Key_0)}, [this] {
    fitZoom(false);
    centerImages();
  });
}

void TForm1::writeZoomValue() { panel1_->setZoomText(QString::number(zoom_) + QStringLiteral(" %")); }

void TForm1::centerImages() {
  for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) {
    Placement p = pane->placement();
    Centre(p, pane->paneSize());
    pane->setPlacement(p);
  }
}

void TForm1::showDrawing(const Raster& r) {
  scrollBox2_->setPicture(ToQImage(r));
  Placement p = scrollBox2_->placement();
  // Integer division matches the rescaled size: a 333-pixel-wide drawing at 50 % expects 166, and
  // the placement is rescaled only when it differs.
  if (p.width != r.width() * zoom_ / 100 || p.height != r.height() * zoom_ / 100) {
    Rescale(p, r.width(), r.height(), zoom_);
    scrollBox2_->setPlacement(p);
  }
  scrollBox2_->repaint();
}

void TForm1::setEffectLabel(const std::string& text) { label4_->setText(QString::fromStdString(text)); }

void TForm1::setPopupMenusEnabled(bool on) { popupsEnabled_ = on; }

void TForm1::showFrameCover(bool on) { showCover(on, true); }

void TForm1::showBusyAnimation(bool on) { showCover(on, false); }

void TForm1::showCover(bool on, bool dim) {
  // The cover is made lazily as a child of the drawing pane.
  if (!frameCover_) frameCover_ = new BusyCover(scrollBox2_);
  const Placement& d = scrollBox2_->placement();
  if (on)
    frameCover_->cover(QRect(d.left, d.top, d.width, d.height).intersected(scrollBox2_->rect()), dim);
  else
    frameCover_->uncover();
}

void TForm1::setBusyCursor(bool on) {
  // Override cursors stack, so each true call needs a matching false call.
  if (on) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
}

// After a picture road: both panes show their pictures at 100 %, centred.
void TForm1::refreshPictures() {
  program_.text.TextShown = false;  // a text preview is not on the new drawing
  scrollBox1_->setPicture(ToQImage(program_.doc.source));
  scrollBox2_->setPicture(ToQImage(program_.doc.drawing));
  // setZoom is used here, so the panes are laid out even during processing.
  setZoom(100);
  centerImages();
  refreshStatus();
  refreshUndoRedo();
}

void TForm1::refreshStatus() {
  const Document& doc = program_.doc;
  label1_->setText(
      QString::fromStdString(StatusLine(doc.StatusName, doc.source.width(), doc.source.height(), doc.Dpi)));
}

void TForm1::setStatusText(const std::string& text) { label1_->setText(QString::fromStdString(text)); }

void TForm1::refreshUndoRedo() {
  bool undo = program_.history.undoAvailable(), redo = program_.history.redoAvailable();
  annuler1_->setEnabled(undo);
  rtablir1_->setEnabled(redo);
  panel1_->setIconActive(5, undo);
  panel1_->setIconActive(6, redo);
}

// The wider pane decides; the open command caps the fit at 100 %.
void TForm1::fitZoom(bool capAt100) {
  // The wider pane decides, and on a tie the drawing pane is used.
  bool sourceWider = scrollBox1_->width() > scrollBox2_->width();
  const PaneWidget* pane = sourceWider ? scrollBox1_ : scrollBox2_;
  const Raster& picture = sourceWider ? program_.doc.source : program_.doc.drawing;
  int z = FitZoom(pane->width(), pane->height(), picture.width(), picture.height());
  changeZoom(capAt100 ? std::min(z, 100) : z);
}

void TForm1::moveBoth(int dx, int dy) {
  for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) {
    Placement p = pane->placement();
    MoveBy(p, dx, dy);
    Bound(p, pane->paneSize());
    pane->setPlacement(p);
  }
}

void TForm1::paneMousePress(QMouseEvent* e) {
  // Just after full screen, presses are ignored; only the left button starts panning, but any
  // other button still stops the glide speed and records the point.
  if (FullScreenCooldown) return;
  if (e->button() == Qt::LeftButton) Panning = true;
  PanVelocity = {};
  LastMouse = e->globalPosition().toPoint();
}

void TForm1::paneMouseMove(QMouseEvent* e) {
  if (program_.flags.PaintingBrushFrame || !Panning) return;
  QPoint at = e->globalPosition().toPoint(), step = at - LastMouse;
  moveBoth(step.x(), step.y());
  // The glide speed is twice the last step: a step of (3, -1) gives (6, -2).
  PanVelocity = {2 * step.x(), 2 * step.y()};
  LastMouse = at;
}

void TForm1::paneMouseRelease(QMouseEvent*, int glideThreshold) {
  Panning = false;
  // A fast enough release starts the glide at 100.
  if (StartsGlide(PanVelocity, glideThreshold)) accelTimer_->setInterval(100);
}

void TForm1::accelTimerTick() {
  // During a new drag the glide waits; on its last tick it still moves once more before the timer
  // stops.
  if (Panning) return;
  if (GlideEnds(PanVelocity)) accelTimer_->setInterval(0);
  moveBoth(PanVelocity.x, PanVelocity.y);
  PumpMessages();
  // The speed decays after each move, and GlideEnds on the decayed value stops the timer on the
  // next tick.
  PanVelocity = Decay(PanVelocity);
}

void TForm1::wheelEvent(QWheelEvent* e) {
  // The wheel zooms except in manual brush mode, and the event still goes on to QMainWindow.
  if (!program_.flags.ManualBrushMode) changeZoom(WheelZoom(zoom_, e->angleDelta().y()));
  QMainWindow::wheelEvent(e);
}

void TForm1::zoomBoxEnter(const QString& text) {
  // A value that ZoomBoxValue does not accept leaves the zoom alone.
  if (auto z = ZoomBoxValue(text.toStdString(), zoom_)) changeZoom(*z);
}

void TForm1::toolbarPress(int icon, Qt::MouseButton button) {
  if (program_.flags.Processing) return;
  switch (icon) {
    case 1:
      return Openpicture1Click();
    case 2:
      return Savepicture1Click();
    case 3:
      return Copierledessindanslepressepapier1Click();
    case 4:
      return Colleruneimagedepuislepressepapier1Click();
    case 5:
      // Undo, redo and print act only while their icons are active.
      return panel1_->iconActive(5) ? Annuler1Click() : void();
    case 6:
      return panel1_->iconActive(6) ? Rtablir1Click() : void();
    case 10:
      return Ajoutdetexte1Click();
    case 11:
      return panel1_->iconActive(11) ? Imprimer1Click() : void();
    case 15:
    case 17:
      zoomDirection_ = icon == 15 ? ZoomDirection::Out : ZoomDirection::In;
      // A left or middle press zooms one step at once and then repeats at 10; the right button
      // acts only at release.
      if (button != Qt::RightButton) {
        accelTimer_->setInterval(0);
        timer3Tick();  // a click zooms one step
        timer3_->setInterval(10);
        for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) pane->setShadowSuppressed(true);
      }
      return;
    case 7:
      return CropStart();
    case 8:
      return ModifySourceImage1Click();
    case 9:
      return Sketchit1Click();
    case 12:
      return About2Click();
    case 13:
      return Aideenligne1Click();
    case 14:
      return Unpetitcaf1Click();
    case 16:
      // Pressing the fit icon stops any glide; its zoom happens at release.
      return accelTimer_->setInterval(0);
    default:
      return;
  }
}

void TForm1::toolbarRelease(int icon, Qt::MouseButton button) {
  // Every release ends the continuous zoom and restores the shadows, whatever icon was pressed.
  zoomDirection_ = ZoomDirection::None;
  ZoomStep = 1;
  timer3_->setInterval(0);
  for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) pane->setShadowSuppressed(false);
  const bool right = button == Qt::RightButton;
  if (icon == 15 && right) {
    if (auto z = RightClickZoomOut(zoom_)) changeZoom(*z);
  } else if (icon == 16 && button == Qt::LeftButton) {
    changeZoom(100);
    centerImages();
  } else if (icon == 16 && right) {
    fitZoom(false);
    centerImages();
  } else if (icon == 17 && right) {
    if (auto z = RightClickZoomIn(zoom_)) changeZoom(*z);
  }
}

void TForm1::showFullScreen(const Raster& picture) {
  // Nothing happens during processing, for an empty picture, or without a full-screen window.
  if (program_.flags.Processing || picture.empty() || !form7_) return;
  Panning = false;
  PumpMessages();
  QRect screen = QGuiApplication::primaryScreen()->geometry();
  Placement place = FullScreenPlacement(screen.width(), screen.height(), picture.width(), picture.height());
  // The scaled picture is at least 1 by 1 pixel, so the resize never gets an empty target.
  Raster shown(std::max(place.width, 1), std::max(place.height, 1));
  SmoothResize(picture, shown);
  Sharpen(shown);
  form7_->setGeometry(screen);
  form7_->setPicture(ToQImage(shown), place);
  // The cooldown stays set until timer2's tick clears it, so a press that ends full screen does
  // not start a pan.
  FullScreenCooldown = true;
  form7_->showFullScreen();
  // exec blocks until the full-screen window closes.
  form7_->exec();
}

}  // namespace ol::ui
