// The drawing-parameters window's preview timer and picture, its showing,
// activation and deferred close.
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>

#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "kit/ui/window_focus.h"
#include "kit/ui/window_placement.h"
#include "settings/paper_texture.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

void TForm4::timer1Tick() {
  // The timer is disarmed first, since interval 0 is how this window stops it. The preview re-arms
  // it only through the last callback in env.
  timer1_->setInterval(0);
  Program& p = main_.program();
  // env lends the preview the program's state, whether the window shows, and four callbacks: pump
  // events, repaint the picture, lay out the current effect's controls, and set the timer
  // interval.
  PreviewEnv env{p.doc,
                 p.settings,
                 p.flags,
                 p.store,
                 p.progress,
                 isVisible(),
                 [] { PumpMessages(); },
                 [this] { image2_->repaint(); },
                 [this] { layoutCode(); },
                 [this](int ms) { timer1_->setInterval(ms); }};
  // renders_ counts only the ticks that report a render; previewRenders reads it.
  if (preview_.tick(env)) ++renders_;
  refreshSliders();
}

void TForm4::previewPress(QPoint at) { preview_.beginDrag(at.x(), at.y(), main_.program().flags); }

void TForm4::previewMove(QPoint at) {
  if (!preview_.dragging()) return;
  // dragTo takes the current interval and returns the one to use next. The repaint shows the moved
  // crop at once.
  timer1_->setInterval(preview_.dragTo(at.x(), at.y(), main_.program().doc.source, timer1_->interval()));
  image2_->repaint();
}

void TForm4::previewRelease() {
  if (!preview_.dragging()) return;
  timer1_->setInterval(preview_.endDrag(timer1_->interval()));
}

void TForm4::sourceChanged() {
  // Setting 0 and then 500 restarts the countdown, so an earlier armed tick cannot fire early on
  // the new source.
  preview_.recentre(main_.program().doc.source);
  image2_->repaint();
  timer1_->setInterval(0);
  timer1_->setInterval(500);
}

void TForm4::restartPreview(int ms) {
  // A hidden window does nothing here; showEvent arms the timer when it shows.
  if (!isVisible()) return;
  timer1_->setInterval(0);
  timer1_->setInterval(ms);
}

void TForm4::renderOwedPreview() {
  const RunFlags& flags = main_.program().flags;
  // This skips the render when the window is hidden, nothing is owed, a tick is already armed, or
  // manual brush mode is on.
  if (!isVisible() || !preview_.owed() || timer1_->running() || flags.ManualBrushMode) return;
  timer1_->setInterval(SwitchInterval(flags.Processing));
}

void TForm4::FormActivate() {
  Program& p = main_.program();
  EffectSettings& s = p.settings;
  // Signals are blocked so this programmatic value does not run spinnerChanged. A negative index
  // becomes 0, and the value read back after the spinner's 0..9 clamp is stored, so an index of 12
  // becomes 9.
  upDown1_->blockSignals(true);
  upDown1_->setValue(s.TextureIndex < 0 ? 0 : s.TextureIndex);
  upDown1_->blockSignals(false);
  s.TextureIndex = upDown1_->value();
  comboBox2_->setCurrentIndex(s.TextureStrength < 0 ? 0 : s.TextureStrength);
  s.TextureStrength = s.TextureStrengthItem = comboBox2_->currentIndex();
  // The label is 1-based: spinner value 0 reads as "Texture 1 ".
  label12_->setText(QString::fromStdString(texts_.texture) +
                    QStringLiteral(" %1  ").arg(upDown1_->value() + 1));
  // Paper texture selection, centring the preview on the source and loading paint textures happen
  // only on the first activation.
  if (FirstActivation) {
    FirstActivation = false;
    SelectPaperTexture(s, p.store, upDown1_->value());
    if (!p.doc.source.empty()) preview_.centreOn(p.doc.source);
    p.store.LoadPaintTextures();
  }
  raise();
}

void TForm4::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  Guarded([&] {
    FormActivate();
    // The window is placed over the main window only on its first showing; later showings keep
    // where the user left it.
    if (!placed_) {
      placed_ = true;
      PlaceOver(*this, main_.widget());
    }
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
      // The frame's top may be no lower than the screen height minus 600, and never above 0. For
      // example, on a 1080-pixel screen the limit is 480, so a frame at y 700 moves up to 480.
      const int limit = screen->geometry().height() - 600;
      const QPoint corner = FrameCorner(*this);
      if (corner.y() > limit) PlaceFrame(*this, {corner.x(), std::max(limit, 0)}, size());
    }
    KeepOnScreen(*this);
    main_.BringForward();
    PumpMessages();
    Program& p = main_.program();
    // In manual brush mode with an effect index other than 13, no crop is shown and the preview
    // timer is not armed.
    const bool brushElsewhere = p.flags.ManualBrushMode && p.settings.EffectIndex != 13;
    if (!brushElsewhere && !p.doc.source.empty()) preview_.showCrop(p.doc.source);
    parkFocus();
    raise();
    ActivateQuietly(*this);  // Enter draws at once
    PumpMessages();
    // With no row chosen, row 1 is selected. A selected merge row that is not available falls back
    // to the no-effect row.
    if (list_.selected() == kNoRow) list_.select(1);
    if (list_.selected() == kMergeRow && !list_.available(kMergeRow)) {
      list_.select(kNoEffectRow);
      list_.takeSelectedText();
    }
    if (!brushElsewhere) timer1_->setInterval(kShowInterval);
  });
}

// While an effect runs the close waits half a second for it to stop.
void TForm4::closeEvent(QCloseEvent* e) {
  RunFlags& flags = main_.program().flags;
  // While an effect is processing, the close is refused: an abort is requested, ClosePending is
  // set, and timer2 retries in 500 ms. closingNow_ lets that retry through.
  if (!closingNow_ && flags.Processing) {
    flags.AbortRequested = true;
    ClosePending = true;
    timer2_->setInterval(500);
    e->ignore();
    return;
  }
  if (flags.RunningEffect == 22) flags.AbortRequested = true;
  // The thumbnail is hidden together with the window.
  if (thumbnail_) panel1_->hide();
  e->accept();
}

void TForm4::timer2Tick() {
  timer2_->setInterval(0);
  ClosePending = false;
  // closingNow_ is held true only around close(), so closeEvent accepts even if Processing is
  // still set.
  closingNow_ = true;
  close();
  closingNow_ = false;
}

}  // namespace ol::ui
