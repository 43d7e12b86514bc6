/*
 * Drives the manual brush mode end to end through real Qt events. The fixture builds a main window
 * whose source is a 320x240 test picture and whose drawing is a grey 320x240 raster already saved
 * to history. Tests turn the mode on with the parameters window's button, then send synthetic
 * mouse, wheel and key events to the drawing pane and the retouch window. Each test checks drawing
 * pixels against the source or against grey, the history position, the Processing, RunningEffect
 * and ManualBrushMode flags, and which windows are visible. Some tests set those flags directly to
 * stand for a running effect, so where they are set and cleared around each event decides the
 * outcome.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "kit/ui/dialogs.h"
#include "app/ui/main_window.h"
#include "settings/ui/drawing_parameters_window.h"
#include "settings/ui/retouch_brush_window.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// Lets queued events, timers and repaints run for ms milliseconds; the condition given to RunUntil
// never holds, so nothing ends the wait early.
void Wait(int ms) {
  RunUntil([] { return false; }, ms);
}

constexpr Bgr kGrey{128, 128, 128};

// Allows one step either way per channel, so (127,128,129) still counts as untouched grey while
// (126,128,128) does not.
bool NearGrey(Bgr p) {
  return std::abs(p.r - 128) <= 1 && std::abs(p.g - 128) <= 1 && std::abs(p.b - 128) <= 1;
}

// A picture on the left, a grey drawing on the right, recorded, and
// "No effect" (the source as it stands) as the current effect.
struct ManualBrushTest : ::testing::Test {
  std::unique_ptr<TForm1> main;
  // Created with new and handed to main by setParametersWindow; TearDown only resets main.
  TForm4* form4 = nullptr;

  void SetUp() override {
    // Any error dialog raised during a test becomes a test failure instead of a modal box.
    Dialogs().showError = [](const QString& text) { ADD_FAILURE() << text.toStdString(); };
    main = std::make_unique<TForm1>();
    form4 = new TForm4(*main);
    main->setParametersWindow(form4);
    Program& p = program();
    p.doc.source = test::MakeTestPicture(320, 240);
    p.doc.drawing = Raster(320, 240);
    p.doc.drawing.fill(kGrey);
    // Recording the grey drawing gives undo a state to return to; the first test's undo expects
    // grey back at (120,100).
    p.history.SaveToHistory(kHistoryDrawing, p.doc);
    main->show();
    // At zoom 100, At maps each picture pixel to exactly one pane pixel.
    main->setZoom(100);
    main->showDrawing(p.doc.drawing);
    main->centerImages();
    form4->chooseRow(EffectSettings::RowOfCode(14));
    form4->show();
    // Lets the windows show and lay out, so the placement read by At is current.
    Wait(50);
  }
  void TearDown() override {
    main.reset();
    // Restores the stock dialogs so this fixture's failure hook does not leak into later tests.
    Dialogs() = DefaultDialogs();
  }
  Program& program() { return main->program(); }
  const Raster& drawing() { return program().doc.drawing; }
  // drawingPane returns a const reference, but sending events needs a mutable QWidget.
  QWidget* pane() { return const_cast<PaneWidget*>(&main->drawingPane()); }
  // Pane coordinates of a picture position at the current zoom.
  QPoint At(int px, int py) {
    const Placement& p = main->drawingPane().placement();
    // Integer division truncates: at zoom 50, picture x 201 lands at left + 100, the same spot as
    // x 200.
    return QPoint(p.left + px * main->zoom() / 100, p.top + py * main->zoom() / 100);
  }
  void Mouse(QEvent::Type type, QPoint at, Qt::MouseButtons held) {
    // The event's button is always the left one, while held gives the buttons still down
    // afterwards, which is NoButton for a release.
    QMouseEvent e(type, QPointF(at), pane()->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(pane(), &e);
  }
  void Stroke(std::initializer_list<QPoint> path) {
    // Presses at the first point, moves through every point including the first, and releases at
    // the last; a one-point path is a press, one move and a release in the same place.
    Mouse(QEvent::MouseButtonPress, *path.begin(), Qt::LeftButton);
    for (QPoint p : path) Mouse(QEvent::MouseMove, p, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, *(path.end() - 1), Qt::NoButton);
  }
  void TurnOn() {
    form4->manualBrushButton()->click();
    ASSERT_TRUE(program().flags.ManualBrushMode);
  }
};

TEST_F(ManualBrushTest, AStrokeChangesOnlyThePixelsUnderTheBrushAndUndoes) {
  // Turning the mode on records one history step, which is why position + 1 is expected before any
  // stroke.
  const int position = program().history.HistoryPosition();
  TurnOn();
  EXPECT_TRUE(main->retouchWindow().isVisible());
  EXPECT_TRUE(program().ManualBrushMask);
  EXPECT_EQ(program().history.HistoryPosition(), position + 1);

  Stroke({At(100, 100), At(140, 100)});
  const Raster& d = drawing();
  // With no effect chosen, painted pixels become exactly the source's pixels at the same place.
  for (int x : {100, 120, 140}) EXPECT_EQ(d.at(x, 100), program().doc.source.at(x, 100)) << x;
  // The patch is 100 pixels square: nothing beyond it and its box changes.
  for (auto [x, y] : {std::pair{100, 170}, {100, 30}, {30, 100}, {210, 100}, {300, 200}})
    EXPECT_TRUE(NearGrey(d.at(x, y))) << x << "," << y;
  EXPECT_FALSE(program().flags.Processing);
  EXPECT_TRUE(form4->isHidden());
  // The stroke adds a second step on top of the one recorded when the mode was turned on.
  EXPECT_EQ(program().history.HistoryPosition(), position + 2);
  EXPECT_TRUE(RunUntil([&] { return program().flags.RunningEffect == 0; }, 2000));

  // Undo brings back the grey recorded in SetUp, wiping the stroke.
  main->Annuler1Click();
  EXPECT_TRUE(NearGrey(drawing().at(120, 100)));
}

// At zoom 50 a pane offset of (100,60) from the placement's corner means picture pixel (200,120),
// which gets painted, while picture (100,60) stays grey.
TEST_F(ManualBrushTest, AtZoom50AClickActsAtTwiceTheControlPosition) {
  main->setZoom(50);
  main->centerImages();
  TurnOn();
  const QPoint control(100, 60);
  const Placement& p = main->drawingPane().placement();
  const QPoint at(p.left + control.x(), p.top + control.y());
  Mouse(QEvent::MouseButtonPress, at, Qt::LeftButton);
  Mouse(QEvent::MouseButtonRelease, at, Qt::NoButton);
  EXPECT_EQ(drawing().at(200, 120), program().doc.source.at(200, 120));
  EXPECT_TRUE(NearGrey(drawing().at(100, 60)));
}

TEST_F(ManualBrushTest, NoStrokeWhileAnEffectStillPaints) {
  TurnOn();
  // Lets the mode settle before the flag is forced, so only the running effect can block the
  // stroke.
  Wait(20);
  program().flags.RunningEffect = 22;
  const int position = program().history.HistoryPosition();
  Stroke({At(100, 100)});
  // A nonzero RunningEffect blocks the stroke entirely: no pixel changes and no history step is
  // added.
  EXPECT_TRUE(NearGrey(drawing().at(100, 100)));
  EXPECT_EQ(program().history.HistoryPosition(), position);
}

// The press came while a run painted and went unheeded; the release, once
// the run had ended, strokes on the drawing as the run left it, framed and
// larger than the stroke mask made when the mode started.
TEST_F(ManualBrushTest, AReleaseAfterTheDrawingGrewStrokesOnTheNewDrawing) {
  TurnOn();
  Program& p = program();
  // The drawing grows to 400x300 after the mask was made for 320x240, so the release must work on
  // the new size.
  p.doc.drawing = Raster(400, 300);
  p.doc.drawing.fill(kGrey);
  p.history.SaveToHistory(kHistoryDrawing, p.doc);
  main->showDrawing(p.doc.drawing);
  main->centerImages();
  const int position = p.history.HistoryPosition();
  p.flags.RunningEffect = 22;
  Mouse(QEvent::MouseButtonPress, At(300, 200), Qt::LeftButton);
  p.flags.RunningEffect = 0;
  Mouse(QEvent::MouseButtonRelease, At(300, 200), Qt::NoButton);
  // The 80x60 growth sets the source 40 and 30 pixels in, so drawing (300,200) must match source
  // (260,170); only the stroke adds a history step.
  EXPECT_EQ(drawing().at(300, 200), p.doc.source.at(260, 170));
  EXPECT_EQ(p.history.HistoryPosition(), position + 1);
}

TEST_F(ManualBrushTest, TheWheelSizesTheBrushAndClosingLeavesTheMode) {
  TurnOn();
  TForm13& form13 = main->retouchWindow();
  form13.sizeSlider()->setValue(12);
  // With the slider at 12, each notch steps the brush size down: to 7, then 5, and the third notch
  // shows it held at 5.
  for (int expected : {7, 5, 5}) {
    QWheelEvent e(QPointF(10, 10), form13.mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, 120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&form13, &e);
    EXPECT_EQ(program().retouch.Size, expected);
  }
  EXPECT_EQ(pane()->cursor().shape(), Qt::BitmapCursor);
  form4->hide();
  // Closing the retouch window leaves the mode, brings back the hidden parameters window and the
  // open-hand pan cursor; the mask is released later, hence the wait.
  form13.close();
  EXPECT_FALSE(program().flags.ManualBrushMode);
  EXPECT_EQ(pane()->cursor().shape(), Qt::OpenHandCursor);
  EXPECT_TRUE(form4->isVisible());
  EXPECT_TRUE(RunUntil([&] { return !program().ManualBrushMask; }, 2000));
}

TEST_F(ManualBrushTest, EscClosesTheRetouchWindowUnlessARunIsGoing) {
  TurnOn();
  TForm13& form13 = main->retouchWindow();
  auto escape = [&] {
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&form13, &esc);
  };
  // While Processing is set, Esc is ignored and both the window and the mode stay.
  program().flags.Processing = true;
  escape();
  EXPECT_TRUE(form13.isVisible());
  EXPECT_TRUE(program().flags.ManualBrushMode);
  program().flags.Processing = false;
  escape();
  EXPECT_FALSE(form13.isVisible());
  EXPECT_FALSE(program().flags.ManualBrushMode);
}

TEST_F(ManualBrushTest, TheButtonTurnsTheModeOffAgain) {
  TurnOn();
  form4->manualBrushButton()->click();
  EXPECT_FALSE(program().flags.ManualBrushMode);
  EXPECT_FALSE(program().ManualBrushMask);
  EXPECT_FALSE(main->retouchWindow().isVisible());
  // Out of the mode a press and a drag pan again and paint nothing; the
  // drawing's hint is gone for good after the first press.
  EXPECT_FALSE(pane()->toolTip().isEmpty());
  Stroke({At(100, 100), At(120, 110)});
  EXPECT_TRUE(NearGrey(drawing().at(100, 100)));
  EXPECT_TRUE(pane()->toolTip().isEmpty());
}

}  // namespace
}  // namespace ol::ui
