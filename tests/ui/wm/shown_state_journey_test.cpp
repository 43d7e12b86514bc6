// What the windows show against what the program holds, on roads the random
// walk found: the texture spinner, a relayout that widens the
// drawing-parameters window at the screen's edge, and a script's finishing pass.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QStyleOptionSpinBox>
#include <QTest>
#include <QTimer>

#include "automation/ui/script_window.h"
#include "i18n/languages.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/wm/walk_checks.h"

namespace ol::ui {
namespace {

// The middle of the spinner's up arrow.
QPoint UpArrow(QSpinBox* spinner) {
  QStyleOptionSpinBox o;
  o.initFrom(spinner);
  o.subControls = QStyle::SC_SpinBoxUp;
  o.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  return spinner->style()->subControlRect(QStyle::CC_SpinBox, &o, QStyle::SC_SpinBoxUp, spinner).center();
}

struct ShownStateJourney : ::testing::Test {
  JourneyWindows windows;

  void start(int width, int height) {
    windows.start(test::MakeTestPicture(width, height));
    QTest::keyClick(windows.main.get(), Qt::Key_F10);
    ASSERT_TRUE(WaitUntilFramed(form4()));
  }
  TForm4& form4() { return windows.parameters(); }
  Program& program() { return windows.program(); }
  bool previewIdle() {
    const RunFlags& f = program().flags;
    return !form4().Timer1().running() && !f.Processing && !f.AbortRequested;
  }
  // Waits until the preview is idle and rendered from the settings in force.
  QString previewOnceIdle() {
    RunUntil([&] { return previewIdle() && PreviewStale(*windows.main).isEmpty(); }, 10000);
    return PreviewStale(*windows.main);
  }
};

TEST_F(ShownStateJourney, TheTextureSpinnerTakesNoTypedTextAndItsArrowsReachThePreview) {
  start(320, 240);
  ChooseEffect(form4(), EffectSettings::RowOfCode(14));
  ASSERT_TRUE(RunUntil([&] { return previewIdle() && form4().previewRenders() > 0; }));
  QSpinBox* spinner = form4().textureSpinner();
  const int number = spinner->value();
  for (int tabs = 0; tabs < 30 && QApplication::focusWidget() != spinner; ++tabs)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), spinner) << "Tab reaches the spinner";
  QTest::keyClicks(spinner, "5");
  EXPECT_EQ(spinner->value(), number) << "typed digits change no number the user cannot see";
  EXPECT_EQ(program().settings.TextureNumber, number);
  EXPECT_EQ(spinner->text(), "");
  QTest::keyClick(spinner, Qt::Key_Up);
  EXPECT_EQ(spinner->value(), number + 1) << "Up steps the focused spinner";
  EXPECT_EQ(program().settings.EffectIndex, 14);
  EXPECT_EQ(previewOnceIdle(), "");
  const int renders = form4().previewRenders();
  ClickOn(spinner, UpArrow(spinner));
  EXPECT_EQ(spinner->value(), number + 2);
  EXPECT_EQ(program().settings.TextureNumber, number + 2);
  EXPECT_EQ(form4().textureCaption()->text(), QStringLiteral("Texture %1  ").arg(number + 3));
  EXPECT_TRUE(form4().texture()->isChecked());
  EXPECT_EQ(previewOnceIdle(), "");
  EXPECT_GT(form4().previewRenders(), renders);
}

// A window at the right edge of the screen, widened by the longer Hungarian
// texts and by the custom-brush buttons, stays wholly on the screen.
TEST_F(ShownStateJourney, AWindowWidenedAtTheScreensEdgeStaysOnTheScreen) {
  start(320, 240);
  QWidget& w = form4();
  const QRect area = w.screen()->availableGeometry();
  w.move(w.pos() + QPoint(area.right() - FrameOf(w).right(), 0));
  ASSERT_TRUE(RunUntil([&] { return FrameOf(w).right() == area.right(); }, 5000));
  const QString english = QString::fromStdString(EnglishTable().line(7));
  const QString languages = QString::fromStdString(EnglishTable().line(6));
  ChooseMenu(windows.main->menuBar(),
             {english, languages, QString::fromUtf8(FindLanguage("Hungarian")->caption)});
  const int narrow = FrameOf(w).width();
  ChooseEffect(form4(), EffectSettings::RowOfCode(15));
  ASSERT_TRUE(RunUntil([&] { return FrameOf(w).width() > narrow; }, 5000)) << "the brush buttons widen it";
  RunUntil([&] { return WindowsOffScreen().isEmpty(); }, 5000);
  EXPECT_EQ(WindowsOffScreen(), "");
  EXPECT_EQ(FrameOf(w).right(), area.right()) << "it moves no further than it must";
}

// A script's finishing pass swaps the pictures, frames the drawing and puts
// the source back: whenever the run is not drawing, the panes show the
// document's pictures.
TEST_F(ShownStateJourney, AScriptsFinishingPassShowsEachStepInThePanes) {
  start(320, 240);
  ClickOn(form4().addFrame());
  ClickOn(form4().drawButton());
  ASSERT_TRUE(RunUntil([&] {
    const RunFlags& f = program().flags;
    return program().doc.drawing.width() > 320 && !f.Processing && !f.AbortRequested;
  }));
  QTest::keyClick(windows.main.get(), Qt::Key_F5);
  TForm14* script = windows.main->scriptWindow();
  ASSERT_TRUE(WaitUntilFramed(*script));
  QString seen;
  int looks = 0;
  QTimer duringRun;
  QObject::connect(&duringRun, &QTimer::timeout, [&] {
    if (!script->runner().running() || program().flags.Processing || !seen.isEmpty()) return;
    ++looks;
    seen = PanesDisagree(*windows.main);
  });
  duringRun.start(5);
  ClickOn(ButtonNamed(*script, QString::fromStdString(EnglishTable().line(227))));
  ASSERT_TRUE(RunUntil([&] { return looks > 0 && !script->runner().running(); }));
  EXPECT_EQ(seen, "");
  EXPECT_EQ(PanesDisagree(*windows.main), "");
}

}  // namespace
}  // namespace ol::ui
