/*
 * Builds a fixed-size tool window with two sliders, for the retouch brush's size and strength,
 * each beside a dab icon, above a boxed preview of the brush tip. Either slider runs
 * TrackBar1Change, which stores both values in the program's retouch settings, redraws the tip
 * preview and sets the main window's drawing cursor. The window places itself beside the main
 * window only on a show while Placed is false, then sets that flag. Closing ends manual-brush
 * mode, sets AbortRequested and shows the parameters window again, and the wheel over the window
 * or a slider changes the size.
 */
#include "settings/ui/retouch_brush_window.h"

#include <QCloseEvent>
#include <QFrame>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "kit/ui/escape_closes.h"
#include "kit/ui/fixed_placement.h"
#include "kit/ui/guarded.h"
#include "kit/ui/raster_image.h"
#include "kit/ui/title_room.h"
#include "settings/ui/drawing_parameters_window.h"

namespace ol::ui {

namespace {

// The client area's size in pixels, before any widening for the title.
constexpr int kClientWidth = 224, kClientHeight = 288;

// The icons beside the sliders: a small and a large dab, a faint and a
// dark one.
QPixmap DabIcon(int radius, int grey) {
  QPixmap icon(20, 20);
  icon.fill(Qt::transparent);
  QPainter p(&icon);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(grey, grey, grey));
  // A filled disc of the given radius centred in the 20-pixel square, in a grey with equal
  // channels.
  p.drawEllipse(QPointF(10, 10), radius, radius);
  return icon;
}

}  // namespace

// A single border with the system menu only, on top of the main window.
TForm13::TForm13(ParameterWindowsHost& main)
    : QWidget(&main.widget(), Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      main_(main) {
  setWindowTitle(QStringLiteral("Retouch brush"));
  // As wide as the client area or the title needs, whichever is larger.
  setFixedSize(std::max(kClientWidth, TitleRoom(*this)), kClientHeight);
  placement_ = new FixedPlacement(*this);
  const RetouchBrush& brush = main_.program().retouch;
  image2_ = new QLabel(this);
  image2_->setPixmap(DabIcon(4, 40));
  placement_->place(*image2_, {8, 16, 20, 20});
  trackBar1_ = slider(kMinBrushSize, kMaxBrushSize, brush.Size, 12);
  image3_ = new QLabel(this);
  image3_->setPixmap(DabIcon(8, 170));
  placement_->place(*image3_, {8, 56, 20, 20});
  trackBar2_ = slider(kMinBrushStrength, kMaxBrushStrength, brush.Strength, 52);
  auto* shape1 = new QFrame(this);
  shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
  // The box sits one pixel outside the tip preview on every side, framing it.
  placement_->place(*shape1, {11, 80, 202, 202});
  image1_ = new QLabel(this);
  placement_->place(*image1_, {12, 81, kTipPreviewSide, kTipPreviewSide});
  button1_ = new QPushButton(this);
  button2_ = new QPushButton(this);
  // Both buttons sit outside the client area, never seen, and only hold the focus for eventFilter.
  button1_->setGeometry(-60, -60, 20, 20);
  button2_->setGeometry(-90, -60, 20, 20);
  CloseOnEscape(*this, [this] { return main_.program().flags.Processing; });
}

QSlider* TForm13::slider(int min, int max, int value, int top) {
  auto* s = new QSlider(Qt::Horizontal, this);
  s->setRange(min, max);
  s->setValue(value);
  s->setTickInterval(10);
  s->setTickPosition(QSlider::TicksBelow);
  placement_->place(*s, {32, top, 184, 28});
  s->installEventFilter(this);
  // Both sliders run the same handler, which reads both values, so either change stores size and
  // strength together.
  connect(s, &QSlider::valueChanged, this, [this](int) { Guarded([&] { TrackBar1Change(); }); });
  return s;
}

bool TForm13::placed() const { return main_.program().retouch.Placed; }

void TForm13::TrackBar1Change() {
  RetouchBrush& brush = main_.program().retouch;
  brush.Size = trackBar1_->value();
  brush.Strength = trackBar2_->value();
  const Raster preview = TipPreview(main_.program().store.retouchTip(), brush.Size, brush.Strength);
  image1_->setPixmap(QPixmap::fromImage(ToQImage(preview)));
  main_.setDrawingCursor(true);
}

void TForm13::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  RetouchBrush& brush = main_.program().retouch;
  if (brush.Placed) return;
  // Offset from the main window's top-left corner, then the preview is drawn for the first time.
  move(main_.widget().x() + 25, main_.widget().y() + 140);
  TrackBar1Change();
  brush.Placed = true;
  button1_->setFocus();
}

void TForm13::closeEvent(QCloseEvent* e) {
  Program& p = main_.program();
  p.flags.ManualBrushMode = false;
  p.flags.AbortRequested = true;
  main_.setDrawingCursor(false);
  if (TForm4* parameters = main_.parametersWindow()) parameters->show();
  e->accept();
}

void TForm13::wheelEvent(QWheelEvent* e) {
  // The wheel's vertical delta and the current size go to WheelBrushSize; the slider clamps the
  // result to its range, and its change runs TrackBar1Change.
  trackBar1_->setValue(WheelBrushSize(trackBar1_->value(), e->angleDelta().y()));
  e->accept();
}

// Entering a slider parks the focus on one hidden button, releasing the
// mouse on it on the other, so that the keys stay with the main window.
bool TForm13::eventFilter(QObject* watched, QEvent* event) {
  if (watched == trackBar1_ || watched == trackBar2_) {
    if (event->type() == QEvent::Wheel) {
      // A wheel over either slider is sent to the size and consumed, so the strength slider never
      // scrolls its own value.
      wheelEvent(static_cast<QWheelEvent*>(event));
      return true;
    }
    if (event->type() == QEvent::Enter) button2_->setFocus();
    if (event->type() == QEvent::MouseButtonRelease) button1_->setFocus();
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace ol::ui
