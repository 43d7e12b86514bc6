/*
 * Drives the frames window, reached through the parameters window of a main TForm1, and checks
 * that its controls, style choice, colour dialogs and preview timer keep the program's frame
 * settings in step. The fixture redirects the dialog service so that error and information
 * messages are collected and the colour dialog answers from colourAnswer. It also gives the
 * program a 320x240 test picture. TearDown fails the test if any message was collected.
 */
#include "settings/ui/frames_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include "kit/ui/dialogs.h"
#include "app/ui/main_window.h"
#include "kit/ui/raster_image.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// The predicate never holds, so the event loop runs for the whole ms.
void Wait(int ms) {
  RunUntil([] { return false; }, ms);
}

void Release(QWidget* w) {
  // Only a button release is sent, at local point (5,5), with no press before it.
  QMouseEvent e(QEvent::MouseButtonRelease, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

struct FramesWindowTest : ::testing::Test {
  std::vector<QString> errors;
  // When colourAnswer is empty, the colour dialog reports a cancel. colourAsked records the
  // initial colour of each call.
  std::optional<Colour> colourAnswer;
  std::vector<Colour> colourAsked;
  std::unique_ptr<TForm1> main;
  TForm4* form4 = nullptr;
  TForm5* form5 = nullptr;

  void SetUp() override {
    DialogService& d = Dialogs();
    d.showError = [this](const QString& text) { errors.push_back(text); };
    // Information messages share the error handler, so they also fail TearDown.
    d.inform = d.showError;
    d.chooseColour = [this](const QColor& initial) -> std::optional<QColor> {
      colourAsked.push_back(FromQColor(initial));
      if (!colourAnswer) return std::nullopt;
      return ToQColor(*colourAnswer);
    };
    // The main window is built after the dialog service is redirected, so every dialog it opens
    // reaches these handlers.
    main = std::make_unique<TForm1>();
    form4 = new TForm4(*main);
    main->setParametersWindow(form4);
    form5 = form4->framesWindow();
    // The drawing starts as the same picture as the source.
    program().doc.source = test::MakeTestPicture(320, 240);
    program().doc.drawing = program().doc.source;
    main->show();
    Wait(50);
  }
  void TearDown() override {
    // The windows are destroyed before the default dialogs come back, so messages raised while
    // closing still land in `errors`.
    main.reset();
    Dialogs() = DefaultDialogs();
    // The streamed message is built only when the check fails, so front() is read only when errors
    // is not empty.
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
  }
  Program& program() { return main->program(); }
  void ChooseStyle(int style) {
    form5->comboBox1()->setCurrentIndex(style);
    // After setting the index, the change handler is also called directly with the same style.
    form5->ComboBox1Change(style);
  }
};

TEST_F(FramesWindowTest, TheFrameButtonTicksTheFrameAndShowsTheWindowInPlaceOfTheParameters) {
  form4->show();
  Wait(50);
  bool parametersHidden = false, framesShown = false;
  // The click below returns only once the frames window closes. This timer therefore fires inside
  // that window's loop, records the state seen there, and closes the window with button1.
  QTimer::singleShot(100, [&] {
    parametersHidden = form4->isHidden();
    framesShown = form5->isVisible() && form5->isModal();
    form5->button1()->click();
  });
  form4->frameButton()->click();
  EXPECT_TRUE(parametersHidden);
  EXPECT_TRUE(framesShown);
  // Going through the frame button also switches the frame on, both in the settings and on the
  // parameters window's tick box.
  EXPECT_TRUE(program().settings.AddFrame);
  EXPECT_TRUE(form4->addFrame()->isChecked());
  EXPECT_TRUE(form4->isVisible()) << "the parameters window comes back";
  EXPECT_FALSE(form5->isVisible());
  EXPECT_FALSE(form5->Timer1().running()) << "closing stops the preview";
}

TEST_F(FramesWindowTest, EachStyleShowsItsOwnControls) {
  // Each case lists which of the style-dependent controls should be visible for that style.
  struct Case {
    int style;
    bool line, realistic, coloured, spacing;
  };
  form5->show();
  for (Case c :
       {Case{kSimpleFrame, false, false, false, false}, Case{kLinedFrame, true, false, false, false},
        Case{kRealisticFrame, false, true, false, false}, Case{kColouredFrame, false, false, true, false},
        Case{kTriptychFrame, false, false, false, true},
        Case{kBrushstrokeFrame, false, false, false, false}}) {
    ChooseStyle(c.style);
    EXPECT_EQ(program().frames.FrameStyle, c.style);
    EXPECT_TRUE(form5->shape1()->isVisible()) << c.style;
    EXPECT_TRUE(form5->upDown1()->isVisible()) << c.style;
    // upDown4 is expected to be hidden whatever the style.
    EXPECT_FALSE(form5->upDown4()->isVisible()) << c.style;
    EXPECT_EQ(form5->shape2()->isVisible(), c.line) << c.style;
    EXPECT_EQ(form5->image2()->isVisible(), c.line) << c.style;
    EXPECT_EQ(form5->upDown2()->isVisible(), c.realistic) << c.style;
    EXPECT_EQ(form5->upDown3()->isVisible(), c.coloured) << c.style;
    for (int k = 0; k < 3; ++k) EXPECT_EQ(form5->trackBar(k)->isVisible(), c.coloured) << c.style;
    EXPECT_EQ(form5->upDown5()->isVisible(), c.spacing) << c.style;
    // Every style change leaves the preview timer at 200 ms. Compare the 50 ms after a colour swap
    // below.
    EXPECT_EQ(form5->Timer1().interval(), 200);
  }
  form5->close();
}

TEST_F(FramesWindowTest, ControlsWriteTheFrameSettings) {
  // The window is never shown here, yet the spinners and sliders write into program().frames as
  // their values change.
  form5->upDown1()->setValue(40);
  form5->upDown2()->setValue(7);
  form5->upDown3()->setValue(4);
  form5->upDown5()->setValue(12);
  form5->trackBar(0)->setValue(-30);
  form5->trackBar(2)->setValue(90);
  const FrameSettings& f = program().frames;
  EXPECT_EQ(f.Margin, 40);
  EXPECT_EQ(f.RealisticNumber, 7);
  EXPECT_EQ(f.ColouredNumber, 4);
  EXPECT_EQ(f.PanelSpacing, 12);
  EXPECT_EQ(f.Tint.red, -30);
  EXPECT_EQ(f.Tint.blue, 90);
  EXPECT_EQ(form5->trackBar(2)->toolTip(), QStringLiteral("90"));
  form5->upDown1()->setValue(5000);
  // 5000 is beyond the spinner's range, so Margin stops at 1000.
  EXPECT_EQ(f.Margin, 1000) << "the spinner's own range";
  program().frames.Margin = 60;
  program().frames.Tint.green = 12;
  // Activation goes the other way: the stored settings are copied back into the controls.
  form5->FormActivate();
  EXPECT_EQ(form5->upDown1()->value(), 60) << "activation shows the stored values";
  EXPECT_EQ(form5->trackBar(1)->value(), 12);
}

TEST_F(FramesWindowTest, SwapArrowSwapsTheColoursAndRedrawsSoon) {
  form5->show();
  ChooseStyle(kLinedFrame);
  // The wait lets the preview due from the style change run first, so the render count below is
  // taken after it.
  Wait(300);
  program().settings.FrameFillColor = 0x000000;
  program().settings.FrameLineColor = 0xFFFFFF;
  const int renders = form5->previewRenders();
  form5->image2()->onClick();
  EXPECT_EQ(program().settings.FrameFillColor, 0xFFFFFFu);
  EXPECT_EQ(program().settings.FrameLineColor, 0x000000u);
  // A swap shortens the timer to 50 ms so the preview is redrawn sooner.
  EXPECT_EQ(form5->Timer1().interval(), 50);
  ASSERT_TRUE(RunUntil([&] { return form5->previewRenders() > renders; }, 2000));
  EXPECT_EQ(form5->previewPicture().at(40, 100), kWhite) << "the preview shows the white fill";
  form5->close();
}

TEST_F(FramesWindowTest, TheColourDialogSetsTheColourOnlyWhenAccepted) {
  program().settings.FrameFillColor = 0x102030;
  // colourAnswer is still empty, so this dialog is cancelled.
  form5->shape1()->onClick();
  EXPECT_EQ(colourAsked.back(), 0x102030u) << "preset with the current colour";
  EXPECT_EQ(program().settings.FrameFillColor, 0x102030u) << "cancel keeps it";
  colourAnswer = 0x0000FF;
  // shape2 edits the line colour only. The fill stays as it was.
  form5->shape2()->onClick();
  EXPECT_EQ(program().settings.FrameLineColor, 0x0000FFu);
  EXPECT_EQ(program().settings.FrameFillColor, 0x102030u);
}

TEST_F(FramesWindowTest, ReleasingThePictureSpinnerNamesTheChosenFrame) {
  ChooseStyle(kRealisticFrame);
  form5->upDown2()->setValue(7);
  Release(form5->upDown2());
  // Only the item of the current style takes the spinner's number.
  EXPECT_EQ(form5->comboBox1()->itemText(kRealisticFrame), QStringLiteral("Realistic frame  7"));
  EXPECT_EQ(form5->comboBox1()->currentIndex(), kRealisticFrame);
  form5->upDown3()->setValue(3);
  Release(form5->upDown3());
  // The coloured spinner is released while the realistic style is chosen, so the coloured item
  // keeps its plain text.
  EXPECT_EQ(form5->comboBox1()->itemText(kColouredFrame), QStringLiteral("Colored frame")) << "not its style";
}

TEST_F(FramesWindowTest, EnterInTheMarginBoxClosesTheWindow) {
  form5->show();
  Wait(50);
  // Return is sent to the margin spinner itself, not to the window.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(form5->upDown1(), &enter);
  EXPECT_FALSE(form5->isVisible());
}

TEST_F(FramesWindowTest, APreviewOfTheBrushstrokeFrameLeavesTheBrushFlagForTheIdleMoment) {
  form5->show();
  program().frames.Margin = 20;
  ChooseStyle(kBrushstrokeFrame);
  // The brushstroke preview gets up to 20 s to render.
  ASSERT_TRUE(RunUntil([&] { return form5->previewRenders() > 0; }, 20000));
  // Once a preview has rendered, Processing must be back to false.
  EXPECT_FALSE(program().flags.Processing);
  form5->close();
}

}  // namespace
}  // namespace ol::ui
