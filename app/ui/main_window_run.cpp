// The effect run protocol on the main window: the effect timer, the idle
// handler, the progress display and running menu, Esc and the keys.
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMenuBar>

#include "kit/ui/dialogs.h"
#include "app/ui/full_screen_window.h"
#include "kit/ui/guarded.h"
#include "app/ui/main_window.h"
#include "kit/ui/pump.h"
#include "kit/ui/window_alpha.h"
#include "settings/ui/drawing_parameters_window.h"
#include "kit/ui/window_focus.h"
#include "kit/ui/window_system.h"

namespace ol::ui {

void TForm1::installProgressDisplay() {
  // The view drives the labels, the progress bar, the taskbar and the running menu through its
  // callback; the destructor detaches it from the program's progress.
  progressDisplay_ =
      std::make_unique<ProgressView>(ProgressWidgets{label1_, progressBar1_, label3_, label4_, &taskbar_,
                                                     [this](bool running) { showRunningMenu(running); }});
  program_.progress.setDisplay(progressDisplay_.get());
}

// The running menu holds only the cancel and save-in-progress commands; one
// Ctrl+S is live at a time.
void TForm1::showRunningMenu(bool running) {
  // Repeated calls with the same state do nothing; rebuildMenus inverts runningMenu_ first so that
  // its call is not skipped.
  if (running == runningMenu_) return;
  runningMenu_ = running;
  for (QAction* a : mainMenu1_) a->setVisible(!running);
  for (QAction* a : mainMenu2_) a->setVisible(running);
  savepicture1_->setEnabled(!running);
  // Save-in-progress is live only while running and while it is allowed, and
  // setSaveInProgressEnabled keeps the same rule.
  saveinprogress1_->setEnabled(running && saveInProgressOn_);
  menuBar()->repaint();
}

void TForm1::setSaveInProgressEnabled(bool on) {
  saveInProgressOn_ = on;
  saveinprogress1_->setEnabled(runningMenu_ && on);
}

TForm1::~TForm1() {
  // The order matters: the parameters window goes first, then the key filter, then the display
  // pointer, since progressDisplay_ dies with this window.
  delete form4_;  // it works on the models, which go before the child windows
  qApp->removeEventFilter(this);
  program_.progress.setDisplay(nullptr);
}

void TForm1::buildTimers() {
  timer1_ = std::make_unique<PlatformTimer>([this] { timer1Tick(); });
  timer2_ = std::make_unique<PlatformTimer>([this] {
    // Setting its own interval to 0, the value used throughout to stop a timer, makes this timer
    // fire once and clear the drag and cooldown flags.
    timer2_->setInterval(0);
    FullScreenCooldown = false;
    Panning = false;
    TextDragging = false;
  });
  timer3_ = std::make_unique<PlatformTimer>([this] { timer3Tick(); });
  accelTimer_ = std::make_unique<PlatformTimer>([this] { accelTimerTick(); });
}

void TForm1::timer1Tick() {
  program_.pipeline.EffectTimerTick();
  refreshUndoRedo();
}

void TForm1::timer3Tick() {
  if (program_.flags.Processing) return;
  // ZoomStep grows on each tick so a held zoom speeds up; toolbarRelease sets it back to 1.
  changeZoom(ContinuousZoomTick(zoom_, ZoomStep, zoomDirection_));
  ++ZoomStep;
}

void TForm1::DrawEffect(int code) {
  // With a parameters window, that window picks the row and draws; without one, the row is
  // switched here, the running effect is asked to abort and the effect timer is armed.
  if (form4_) {
    form4_->chooseRow(EffectSettings::RowOfCode(code));
    form4_->Draw();
    return;
  }
  program_.settings.selectRow(EffectSettings::RowOfCode(code));
  program_.settings.switchEffect();
  program_.flags.AbortRequested = true;
  timer1_->setInterval(kDrawTimerMs);
  ActivateQuietly(*this);
}

void TForm1::setParametersWindow(TForm4* window) {
  form4_ = window;
  form4_->setDarkStyle(style_ == WindowStyle::Charcoal);
}

void TForm1::BringForward() {
  if (isMinimized()) showNormal();
  raise();
  ActivateQuietly(*this);
  panel1_->setFocus(Qt::OtherFocusReason);
}

void TForm1::Sketchit1Click() {
  if (!form4_) return;
  form4_->raise();
  // The raise and clearCollapsed happen even during processing; only the rest is skipped.
  form4_->clearCollapsed();
  if (program_.flags.Processing) return;
  program_.doc.ReshowParameters = false;
  BringToFront(*form4_);
  form4_->repaint();
  if (form4_->thumbnailShown()) form4_->Image8MouseEnter();
}

void TForm1::AppIdle() {
  if (isVisible()) {
    // Each idle pass clears the run flags, renders an owed preview, drops the brush mask outside
    // manual brush mode, runs firstIdle once and honours a reshow request.
    ClearRunFlagsAtIdle(program_.flags);
    if (form4_) form4_->renderOwedPreview();
    if (!program_.flags.ManualBrushMode) program_.ManualBrushMask.reset();
    if (!firstIdleDone_) firstIdle();
    if (form4_ && TakeReshowRequest(program_.doc, isActiveWindow(), program_.pipeline.batchVisible()))
      form4_->show();
  }
  // The toolbar highlight is hidden whenever the cursor is outside the panel, even when the window
  // is hidden.
  if (!panel1_->rect().contains(panel1_->mapFromGlobal(QCursor::pos()))) panel1_->hideHighlight();
}

// The first idle moment: the window, created almost transparent, fades in.
void TForm1::firstIdle() {
  // The flag is set first, so an idle pass reached through PumpMessages does not run this again.
  firstIdleDone_ = true;
  readSettingsOnce();
  // "void" marks a language that was never stored, so the locale decides.
  if (program_.stored.LanguageName == "void") DetectLanguageFromLocale();
  PumpMessages();
  ApplySavedLanguage();
  if (SkinNumber == 2) applyWindowStyle(WindowStyle::Slate);
  if (SkinNumber == 3) applyWindowStyle(WindowStyle::Obsidian);
  PumpMessages();
  // Alpha goes 0, 10, ... 250 in 26 steps of about 5 ms each; without blending the loop ends at
  // once, and 255 is set either way.
  for (int alpha = 0; alpha <= 250 && CanBlendWindows(); alpha += 10) {
    SetWindowAlpha(this, alpha);
    PumpMessages();
    SleepMs(5);
  }
  SetWindowAlpha(this, 255);
}

void TForm1::stopConfirmation() {
  bool stopped = ConfirmStop(program_.flags, program_.pipeline.batchVisible(), [this] {
    return Dialogs().ask(QString::fromStdString(messages_.MsgStopProcess),
                         QString::fromStdString(texts_.Canceloperation1), QMessageBox::Question);
  });
  // After a confirmed stop, the parameters window is shown once focus lands.
  if (stopped && form4_) ShowOnceFocusLands(*form4_);
}

void TForm1::Canceloperation1Click() { stopConfirmation(); }

void TForm1::nextStyle() {
  // The window is nearly transparent while the style changes, so the change is not seen
  // half-drawn.
  SetWindowAlpha(this, 1);
  applyWindowStyle(NextStyle(style_));
  SetWindowAlpha(this, 255);
}

namespace {

KeyKind KindOf(const QKeyEvent* e) {
  // Plus and minus count only with the keypad modifier; the main-row keys give Other.
  bool keypad = e->modifiers() & Qt::KeypadModifier;
  if (keypad && e->key() == Qt::Key_Plus) return KeyKind::KeypadPlus;
  if (keypad && e->key() == Qt::Key_Minus) return KeyKind::KeypadMinus;
  if (e->key() == Qt::Key_Escape) return KeyKind::Escape;
  if (e->key() == Qt::Key_Insert) return KeyKind::Insert;
  return KeyKind::Other;
}

}  // namespace

bool TForm1::keyDown(QKeyEvent* e) {
  // While a keypad zoom key is held, its auto-repeats are swallowed so that timer3 alone drives
  // the zoom.
  if (e->isAutoRepeat() && ZoomKeyHeld) return true;
  switch (MainWindowKey(KindOf(e), program_.flags.Processing, ZoomKeyHeld)) {
    case KeyAction::ZoomIn:
    case KeyAction::ZoomOut:
      ZoomKeyHeld = true;
      zoomDirection_ = KindOf(e) == KeyKind::KeypadPlus ? ZoomDirection::In : ZoomDirection::Out;
      // Holding the key stops any glide, starts the continuous zoom at 25 and hides the pane
      // shadows until keyUp.
      accelTimer_->setInterval(0);
      timer3_->setInterval(25);
      for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) pane->setShadowSuppressed(true);
      return true;
    case KeyAction::Stop:
      stopConfirmation();
      return true;
    case KeyAction::NextStyle:
      nextStyle();
      return true;
    case KeyAction::None:
      return false;
  }
  return false;
}

bool TForm1::keyUp(QKeyEvent* e) {
  KeyKind kind = KindOf(e);
  if (e->isAutoRepeat() || program_.flags.Processing) return false;
  // Only the release of a keypad plus or minus, not repeated and outside processing, ends the held
  // zoom.
  if (kind != KeyKind::KeypadPlus && kind != KeyKind::KeypadMinus) return false;
  ZoomKeyHeld = false;
  timer3_->setInterval(0);
  for (PaneWidget* pane : {scrollBox1_, scrollBox2_}) pane->setShadowSuppressed(false);
  return true;
}

// The key preview: the window sees keys before its controls do.
bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  bool key = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  // Only key events of widgets inside this window are taken; other windows' keys and other events
  // go on unchanged.
  if (!key || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
    return QMainWindow::eventFilter(watched, event);
  bool handled = false;
  Guarded([&] {
    auto* e = static_cast<QKeyEvent*>(event);
    handled = event->type() == QEvent::KeyPress ? keyDown(e) : keyUp(e);
  });
  return handled;
}

void TForm1::showEvent(QShowEvent* e) {
  QMainWindow::showEvent(e);
  // The command line is handled at the first show only.
  if (!firstShow_) return;
  firstShow_ = false;
  Guarded([&] { HandleCommandLine(QApplication::arguments()); });
}

void TForm1::changeEvent(QEvent* e) {
  QMainWindow::changeEvent(e);
  // readSettingsOnce runs at the first activation, and firstIdle covers a window that was never
  // activated.
  if (e->type() == QEvent::ActivationChange && isActiveWindow()) readSettingsOnce();
}

// At the first activation, or at the first idle moment of a window that
// was not activated before it.
void TForm1::readSettingsOnce() {
  if (settingsRead_) return;
  settingsRead_ = true;
  Guarded([&] { readSettingsFile(); });
}

void TForm1::closeEvent(QCloseEvent* e) {
  // Refused quit keeps the window open; otherwise settings are written, any run is asked to abort,
  // the full-screen window closes and the application quits.
  if (!quitConfirmed()) return e->ignore();
  Guarded([&] { writeSettingsFile(); });
  program_.flags.AbortRequested = true;
  if (form7_) form7_->close();
  e->accept();
  qApp->quit();
}

}  // namespace ol::ui
