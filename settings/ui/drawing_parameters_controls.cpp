// The drawing-parameters window's handlers: the effect switch, the
// sliders, the "MAX" labels, the switches, the keys and "Draw!".
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>

#include "app/run_protocol.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "settings/paper_texture.h"
#include "settings/ui/drawing_parameters_window.h"
#include "kit/ui/window_focus.h"

namespace ol::ui {

namespace {

bool IsSlider(QObject* o) { return qobject_cast<QAbstractSlider*>(o) != nullptr; }

// A focused control that steps its value with the arrow keys keeps them;
// otherwise Up and Down walk the effect list.
bool TakesArrowKeys(QWidget* w) {
  // Sliders, combo boxes and spin boxes keep the arrow keys for themselves.
  return qobject_cast<QAbstractSlider*>(w) || qobject_cast<QComboBox*>(w) ||
         qobject_cast<QAbstractSpinBox*>(w);
}

bool IsArrowKey(int key) { return key == Qt::Key_Up || key == Qt::Key_Down; }

}  // namespace

void TForm4::Edit1Change() {
  Program& p = main_.program();
  // With no row selected, the switch does nothing at all, not even an abort.
  if (list_.selected() == kNoRow) return;
  // The abort is raised before messages are pumped, so anything running in the pump sees it before
  // the effect switch changes the settings.
  p.flags.AbortRequested = true;
  PumpMessages();
  image2_->repaint();
  p.settings.switchEffect();
  layoutCode();
  // A hidden window switches its effect but arms no preview.
  if (!isVisible()) return;
  if (p.flags.Processing) p.flags.AbortRequested = true;
  // The preview waits 500 ms while an effect processes, otherwise 100 ms.
  timer1_->setInterval(SwitchInterval(p.flags.Processing));
}

void TForm4::chooseRow(int row) {
  list_.select(row);
  list_.click();
  showListBox();
}

void TForm4::Draw() {
  Program& p = main_.program();
  // Merge falls back to code 14 when the sizes differ, as the preview does.
  if (p.settings.EffectIndex == 13 && !MergeAvailable(p.doc)) p.settings.EffectIndex = 14;
  // While the batch view shows, "Draw!" only hides the window; no abort is raised and the main
  // timer is not set.
  if (p.pipeline.batchVisible()) {
    hide();  // the batch run that showed this window goes on
    return;
  }
  // The abort stops the preview, and the main window's timer then starts the full render after
  // kDrawTimerMs.
  p.flags.AbortRequested = true;
  main_.Timer1().setInterval(kDrawTimerMs);
  hide();
  ActivateQuietly(main_.widget());
}

void TForm4::sliderMoved(int slot, int value) {
  main_.program().settings.setParam(slot, value, ChangeOrigin::User);
  refreshSliders();
}

// A user's move with the button up. While the left button is held (a drag
// of the handle, a press on the groove) the change waits for the release.
void TForm4::userChange() {
  // heldChange_ records whether the left button was down at the change; sliderReleased arms the
  // preview for such a change.
  heldChange_ = QApplication::mouseButtons() & Qt::LeftButton;
  if (!heldChange_) armSliderPreview();
}

void TForm4::sliderReleased() {
  // A release after a change made with the button up, or after no change at all, arms nothing.
  if (!heldChange_) return;
  heldChange_ = false;
  armSliderPreview();
}

void TForm4::armSliderPreview() {
  main_.program().flags.AbortRequested = true;
  timer1_->setInterval(kSliderInterval);
}

void TForm4::captionDoubleClick(int slot) {
  EffectSettings& s = main_.program().settings;
  if (!s.knownEffect()) return;
  // Both the stored value and the live slot get the default. Edit1Change then reloads the effect
  // and arms the preview.
  s.EffectParams[s.EffectIndex][slot] = s.DefaultEffectParams[s.EffectIndex][slot];
  s.setParam(slot, s.DefaultEffectParams[s.EffectIndex][slot]);
  Edit1Change();
}

void TForm4::maxLabelClick(int slot) {
  Program& p = main_.program();
  // Only the slot that MaxSlot names for the current code responds; for code 15 that is slot 2.
  if (MaxSlot(p.settings.EffectIndex) != slot) return;
  p.flags.AbortRequested = true;
  p.settings.setParam(slot, p.settings.range(slot).max);
  (slot == 1 ? p.settings.P2Max : p.settings.P3Max) = true;
  refreshSliders();
  timer1_->setInterval(kMaxLabelInterval);
}

// The icon belongs to slot 1 when its top stands exactly kMaxIconRise above slot 1's value label;
// otherwise it is taken as slot 2.
void TForm4::maxIconClick() { maxLabelClick(image4_->y() == values_[1]->y() - kMaxIconRise ? 1 : 2); }

void TForm4::raisePreviewInterval(int cap) { timer1_->setInterval(RaisedInterval(timer1_->interval(), cap)); }

void TForm4::textureTicked() {
  main_.program().settings.Texture = checkBox3_->isChecked();
  comboBox2_->setEnabled(checkBox3_->isChecked());
  raisePreviewInterval(500);
}

void TForm4::spinnerChanged() {
  Program& p = main_.program();
  checkBox3_->setChecked(true);
  SelectPaperTexture(p.settings, p.store, upDown1_->value());
  // The caption counts from 1: spinner value 0 shows as texture 1.
  p.settings.TextureIndex = upDown1_->value();
  label12_->setText(QString::fromStdString(texts_.texture) +
                    QStringLiteral(" %1  ").arg(upDown1_->value() + 1));
  raisePreviewInterval(700);
}

bool TForm4::keyDown(QKeyEvent* e) {
  const bool busy = main_.program().flags.Processing;
  // Arrow keys go to the focused stepping control unless the list is open; an open list takes
  // them.
  if (!list_.isOpen() && TakesArrowKeys(QApplication::focusWidget()) && IsArrowKey(e->key())) return false;
  switch (e->key()) {
    case Qt::Key_Up:
      list_.keyUp();
      break;
    case Qt::Key_Down:
      list_.keyDown();
      break;
    case Qt::Key_Escape:
      // Escape is consumed only to close an open list.
      if (!list_.isOpen()) return false;
      list_.dismiss();
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Return, Enter and Insert are consumed even while busy; they act only when idle.
      if (!busy) Draw();
      return true;
    case Qt::Key_Insert:
      if (!busy) main_.applyWindowStyle(NextStyle(main_.windowStyle()));
      return true;
    default:
      return false;
  }
  // After Up, Down or Escape, the list box is shown again.
  showListBox();
  return true;
}

// The key preview, and a click on the chooser's box.
bool TForm4::eventFilter(QObject* watched, QEvent* event) {
  // Entering the thumbnail grows the window back; the event still goes on to the thumbnail.
  if (watched == panel1_ && event->type() == QEvent::Enter) {
    Guarded([&] { Image8MouseEnter(); });
    return false;
  }
  // Events for widgets of other windows pass on untouched.
  if (!watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != this)
    return QWidget::eventFilter(watched, event);
  bool handled = false;
  if (event->type() == QEvent::KeyPress) {
    Guarded([&] { handled = keyDown(static_cast<QKeyEvent*>(event)); });
  } else if (event->type() == QEvent::MouseButtonRelease && IsSlider(watched)) {
    Guarded([&] { sliderReleased(); });
  } else if (watched == edit1_ && event->type() == QEvent::MouseButtonPress) {
    Guarded([&] {
      list_.toggle();
      showListBox();
    });
    // A press on the chooser's box is consumed after toggling the list.
    handled = true;
  }
  return handled;
}

}  // namespace ol::ui
