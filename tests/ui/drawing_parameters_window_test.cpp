/*
 * Tests the drawing-parameters window (TForm4) attached to a main window, with the dialog service
 * replaced. Messages go to errors, questions go to questions and get answer back, and the file
 * dialogs return openAnswer and saveAnswer. The document's source and drawing start as the same
 * 320x240 test picture, so a changed drawing shows that an effect ran. The helpers send synthetic
 * mouse and key events straight to widgets, find a point near the end of a slider's groove through
 * the style, and find the middle of a row in the open effect list. Preview rendering is observed
 * through previewRenders and the window's Timer1, drawing through the history position and the
 * Processing flag.
 */
#include "settings/ui/drawing_parameters_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <fstream>

#include "app/ui/main_window.h"
#include "i18n/languages.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "kit/ui/pump.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// The event loop runs for ms milliseconds, since the predicate never ends the wait.
void Wait(int ms) {
  RunUntil([] { return false; }, ms);
}

void Mouse(QWidget* w, QEvent::Type type, QPoint at) {
  // Press and move events carry the left button as held; a release carries no buttons, as after a
  // real release.
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), Qt::LeftButton,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
  // sendEvent delivers at once, without the window system.
  QApplication::sendEvent(w, &e);
}

// A point on the groove near its right end, far from the handle.
QPoint GrooveEnd(QSlider* s) {
  // The option is filled from the slider's current state, so the style computes the same groove it
  // paints.
  QStyleOptionSlider o;
  o.initFrom(s);
  o.orientation = s->orientation();
  o.minimum = s->minimum();
  o.maximum = s->maximum();
  o.sliderPosition = o.sliderValue = s->value();
  o.tickPosition = s->tickPosition();
  o.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  const QRect groove = s->style()->subControlRect(QStyle::CC_Slider, &o, QStyle::SC_SliderGroove, s);
  // Two pixels in from the groove's right end, at its vertical middle.
  return QPoint(groove.right() - 2, groove.center().y());
}

void Key(QWidget* w, int key) {
  // A press only, with no release.
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}

// The middle of a row of the open list, scrolled into sight.
QPoint RowPoint(EffectListBox* box, int row) {
  // Scrolled before the point is computed, so firstShownRow already counts the scroll.
  box->showRow(row);
  return QPoint(40, (row - box->firstShownRow()) * box->rowHeight() + box->rowHeight() / 2);
}

struct ParametersWindowTest : ::testing::Test {
  std::vector<QString> errors, questions;
  bool answer = true;
  std::optional<QString> openAnswer, saveAnswer;
  std::unique_ptr<TForm1> main;
  TForm4* form4 = nullptr;

  void SetUp() override {
    DialogService& d = Dialogs();
    d.showError = [this](const QString& text) { errors.push_back(text); };
    // Information goes to the same recorder as errors.
    d.inform = d.showError;
    d.ask = [this](const QString& text, const QString&, QMessageBox::Icon) {
      questions.push_back(text);
      return answer;
    };
    d.openFile = [this](const QString&) { return openAnswer; };
    d.saveFile = [this](const QString&, const QString&) { return saveAnswer; };
    main = std::make_unique<TForm1>();
    form4 = new TForm4(*main);
    main->setParametersWindow(form4);
    program().doc.source = test::MakeTestPicture(320, 240);
    program().doc.drawing = program().doc.source;
    main->show();
    Wait(50);
  }
  void TearDown() override {
    main.reset();
    Dialogs() = DefaultDialogs();
  }
  Program& program() { return main->program(); }
  EffectSettings& settings() { return program().settings; }
  int Slider(int slot) const { return form4->slider(slot)->value(); }
  // Picks by code through chooseRow, without the list widget.
  void Choose(int code) { form4->chooseRow(EffectSettings::RowOfCode(code)); }
  // Opens the list and clicks a row through the list's own widget.
  void ClickRow(int row) {
    // The press on the box opens the list; the move comes before the press on the row.
    Mouse(form4->edit1(), QEvent::MouseButtonPress, QPoint(5, 5));
    Mouse(form4->listBox1(), QEvent::MouseMove, RowPoint(form4->listBox1(), row));
    Mouse(form4->listBox1(), QEvent::MouseButtonPress, RowPoint(form4->listBox1(), row));
  }
  std::string WritePreset(const std::string& name, const std::string& text) {
    std::string path = test::TempPath(name);
    // Binary mode keeps the "\r\n" line ends exactly as written.
    std::ofstream(path, std::ios::binary) << text;
    return path;
  }
};

TEST_F(ParametersWindowTest, SlidersKeepEachEffectsValuesThroughRangeChanges) {
  EXPECT_EQ(form4->edit1()->text(), "Pencil sketch 1");
  // Code 0's starting values: 25, 100, 80, 160, 25.
  for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(Slider(slot), (std::array{25, 100, 80, 160, 25})[slot]);
  EXPECT_EQ(form4->captionLabel(0)->text(), "Edge threshold");

  form4->slider(0)->setValue(99);
  // Code 7 gives slot 0 a range up to 10, with 5 shown; returning to code 0 brings back the 99
  // moved earlier, so each code keeps its own values.
  Choose(7);
  EXPECT_EQ(form4->slider(0)->maximum(), 10);
  EXPECT_EQ(Slider(0), 5);
  Choose(0);
  EXPECT_EQ(Slider(0), 99) << "code 0 keeps its moved value";

  // A stored 8 for code 6 is expected to show as 5, with slot 1's minimum at 1.
  settings().EffectParams[6][1] = 8;
  Choose(6);  // p2 stood at 100
  EXPECT_EQ(Slider(1), 5);
  EXPECT_EQ(form4->slider(1)->minimum(), 1);
  Choose(7);
  Choose(26);
  EXPECT_EQ(form4->slider(0)->maximum(), 255);
  EXPECT_EQ(Slider(0), 12);
  // Set while code 26 is shown; afterwards code 1 shows and stores 255 in slot 1.
  form4->slider(1)->setValue(300);
  Choose(1);
  EXPECT_EQ(Slider(1), 255);
  EXPECT_EQ(settings().EffectParams[1][1], 255);

  // Code 14 hides all five sliders; code 3 hides slot 2 but shows slot 3.
  Choose(14);
  for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(form4->slider(slot)->isHidden()) << slot;
  Choose(3);
  EXPECT_TRUE(form4->slider(2)->isHidden());
  EXPECT_FALSE(form4->slider(3)->isHidden());
}

TEST_F(ParametersWindowTest, CaptionsMaxLabelsAndTheSquareSizeOrder) {
  form4->slider(0)->setValue(60);
  form4->slider(1)->setValue(70);
  // A double-click on the first caption puts slider 0 back to 25 and leaves slider 1 at 70.
  Mouse(form4->captionLabel(0), QEvent::MouseButtonDblClick, QPoint(2, 2));
  EXPECT_EQ(Slider(0), 25);
  EXPECT_EQ(Slider(1), 70);

  // A press on the value label turns on MAX only for codes that have it: code 0 keeps "70", code
  // 22 shows "MAX" with the slider at 255 and P2Max set.
  Mouse(form4->valueLabel(1), QEvent::MouseButtonPress, QPoint(2, 2));
  EXPECT_EQ(form4->valueLabel(1)->text(), "70") << "code 0 has no MAX mode";
  Choose(22);
  Mouse(form4->valueLabel(1), QEvent::MouseButtonPress, QPoint(2, 2));
  EXPECT_EQ(form4->valueLabel(1)->text(), "MAX");
  EXPECT_EQ(Slider(1), 255);
  EXPECT_TRUE(settings().P2Max);
  // Moving the slider again shows the number instead of MAX.
  form4->slider(1)->setValue(200);
  EXPECT_EQ(form4->valueLabel(1)->text(), "200");

  Choose(10);
  form4->slider(4)->setValue(10);  // p4 stands at 15
  // Lowering slot 4 to 10 brings slot 3 down to 10 as well.
  EXPECT_EQ(Slider(3), 10);
}

TEST_F(ParametersWindowTest, TheMaxIconSitsBesideItsLabelAndClicksIt) {
  struct Case {
    int code, slot, value, left;
  };
  // left is the icon's expected x: values 99 and 40 give 459, 100 gives 456; its y is 8 above the
  // value label.
  for (Case c : {Case{22, 1, 99, 459}, Case{22, 1, 100, 456}, Case{25, 1, 40, 459}, Case{15, 2, 100, 456}}) {
    Choose(c.code);
    form4->slider(c.slot)->setValue(c.value);
    QWidget* icon = form4->maxIcon();
    ASSERT_FALSE(icon->isHidden()) << c.code;
    EXPECT_EQ(icon->pos(), QPoint(c.left, form4->valueLabel(c.slot)->y() - 8)) << c.code << " " << c.value;
    Mouse(icon, QEvent::MouseButtonPress, QPoint(2, 2));
    EXPECT_EQ(form4->valueLabel(c.slot)->text(), "MAX") << c.code;
    // MAX puts slot 1 at 255 and slot 2 at 100, and the icon at x 456.
    EXPECT_EQ(Slider(c.slot), c.slot == 1 ? 255 : 100);
    EXPECT_EQ(icon->x(), 456);
  }
  form4->slider(2)->setValue(30);
  EXPECT_EQ(form4->maxIcon()->x(), 459) << "moving the slider ends MAX and moves the icon";
  Choose(0);
  EXPECT_TRUE(form4->maxIcon()->isHidden());
}

TEST_F(ParametersWindowTest, TheListSkipsHeadersAndAnUnavailableMerge) {
  // Row 10 is a header: the list stays open and the effect stays at code 0.
  ClickRow(10);
  EXPECT_FALSE(form4->listBox1()->isHidden());
  EXPECT_EQ(settings().EffectIndex, 0) << "a header click changes nothing";
  Key(form4, Qt::Key_Escape);
  EXPECT_TRUE(form4->listBox1()->isHidden());

  program().doc.drawing = test::MakeTestPicture(340, 260);  // a frame was added
  // With the drawing 340x260 against a 320x240 source, a click on row 30 selects row 31 (code 14)
  // and closes the list.
  ClickRow(30);
  EXPECT_EQ(form4->effectList().selected(), 31);
  EXPECT_EQ(settings().EffectIndex, 14);
  EXPECT_TRUE(form4->listBox1()->isHidden());

  struct Case {
    int from, key, row, code;
  };
  // from is the starting row, row and code the result of the key: Down from 29 lands on 31,
  // skipping 30, and Up from 31 lands on 29; Up from row 1 stays there, and Down from 32 stays at
  // 32.
  for (Case c : {Case{32, Qt::Key_Down, 32, 14}, Case{1, Qt::Key_Up, 1, 0}, Case{29, Qt::Key_Down, 31, 14},
                 Case{31, Qt::Key_Up, 29, 19}, Case{6, Qt::Key_Down, 7, 14}}) {
    form4->chooseRow(c.from);
    Key(form4, c.key);
    EXPECT_EQ(form4->effectList().selected(), c.row) << c.from;
    EXPECT_EQ(settings().EffectIndex, c.code) << c.from;
  }
}

TEST_F(ParametersWindowTest, TheOpenListStaysInsideTheWindowAndFollowsTheKeys) {
  form4->show();
  Mouse(form4->edit1(), QEvent::MouseButtonPress, QPoint(5, 5));
  EffectListBox* box = form4->listBox1();
  ASSERT_FALSE(box->isHidden());
  // The open list must fit inside the window.
  EXPECT_TRUE(form4->rect().contains(box->geometry())) << "the last rows are not cut off";
  EXPECT_GE(box->rowHeight(), box->fontMetrics().height());
  for (int key : {Qt::Key_Down, Qt::Key_Up}) {
    // kEffectRows presses reach the end of the list either way; the selected row must then be
    // among the rows shown.
    for (int i = 0; i < kEffectRows; ++i) Key(form4, key);
    const int row = form4->effectList().selected();
    EXPECT_GE(row, box->firstShownRow());
    EXPECT_LT(row, box->firstShownRow() + box->shownRows()) << "the keyboard's row is in sight";
  }
}

TEST_F(ParametersWindowTest, ABurstOfSliderMovesRendersThePreviewOnce) {
  form4->show();
  // Showing the window renders the preview once, and 700 ms of waiting must add no render.
  ASSERT_TRUE(RunUntil([&] { return form4->previewRenders() == 1; }));
  Wait(700);
  ASSERT_EQ(form4->previewRenders(), 1);
  const Raster first = form4->preview().picture;
  for (int i = 0; i < 6; ++i) {
    // Six steps 30 ms apart; with Timer1 at 500 ms, they are expected to give a single render, 2
    // in all.
    form4->slider(1)->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    Wait(30);
  }
  EXPECT_EQ(form4->Timer1().interval(), 500);
  Wait(1500);
  EXPECT_EQ(form4->previewRenders(), 2);
  EXPECT_NE(form4->preview().picture, first);
}

// Every way of changing a slider's value reaches the preview once the left
// button is up: a click or a held press on the groove (page steps, with the
// button down while the value changes), and the keys on a slider reached by Tab.
TEST_F(ParametersWindowTest, EveryChangeOfASliderReachesThePreview) {
  struct Case {
    const char* name;
    std::function<void(QSlider*)> act;
    int atLeast;  // the slider's least change
  } cases[] = {
      {"click on the groove", [](QSlider* s) { QTest::mouseClick(s, Qt::LeftButton, {}, GrooveEnd(s)); }, 1},
      {"held press on the groove",
       [](QSlider* s) {
         const int from = s->value();
         QTest::mousePress(s, Qt::LeftButton, {}, GrooveEnd(s));
         // Holds the press until auto-repeat has raised the value by 3, or for up to 5 s.
         RunUntil([&] { return s->value() >= from + 3; }, 5000);
         QTest::mouseRelease(s, Qt::LeftButton, {}, GrooveEnd(s));
       },
       3},
      {"Right on the focused slider", [](QSlider* s) { QTest::keyClick(s, Qt::Key_Right); }, 1},
      {"Up on the focused slider", [](QSlider* s) { QTest::keyClick(s, Qt::Key_Up); }, 1},
      {"Page Up on the focused slider", [](QSlider* s) { QTest::keyClick(s, Qt::Key_PageUp); }, 1},
  };
  form4->show();
  form4->activateWindow();
  Choose(10);
  int slot = 0;
  while (slot < 5 && form4->captionLabel(slot)->text() != "Number of squares") ++slot;
  ASSERT_LT(slot, 5);
  QSlider* squares = form4->slider(slot);
  ASSERT_EQ(squares->value(), 100);
  // At most 30 Tab presses to reach the slider, starting from whatever has the focus.
  for (int tabs = 0; tabs < 30 && QApplication::focusWidget() != squares; ++tabs)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), squares) << "Tab reaches the slider";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts when Timer1's interval is 0 and nothing is processing.
    ASSERT_TRUE(RunUntil([&] { return form4->Timer1().interval() == 0 && !program().flags.Processing; }));
    Wait(50);
    const int renders = form4->previewRenders(), from = squares->value();
    const Raster before = form4->preview().picture;
    c.act(squares);
    // The value rises by at least atLeast, the settings hold the same value, and a render follows
    // within 3 s with a changed picture.
    EXPECT_GE(squares->value(), from + c.atLeast);
    EXPECT_EQ(settings().param(slot), squares->value());
    ASSERT_TRUE(RunUntil([&] { return form4->previewRenders() > renders; }, 3000)) << "the preview follows";
    EXPECT_NE(form4->preview().picture, before);
    EXPECT_EQ(QApplication::focusWidget(), squares) << "a click leaves a Tab focus where it is";
  }
  const int at = squares->value();
  // On the focused slider Down lowers it by 1 and leaves the effect at code 10.
  QTest::keyClick(squares, Qt::Key_Down);
  EXPECT_EQ(squares->value(), at - 1);
  EXPECT_EQ(settings().EffectIndex, 10) << "on a focused slider Down is the slider's, not the list's";
}

TEST_F(ParametersWindowTest, DrawRunsTheEffectThroughTheMainWindowsTimer) {
  form4->show();
  Choose(1);
  const int position = program().history.HistoryPosition();
  QMetaObject::invokeMethod(form4, [&] { form4->Draw(); });
  Wait(1);
  // Draw hides the window and is expected to set the main window's Timer1 to 400 ms.
  EXPECT_TRUE(form4->isHidden());
  EXPECT_EQ(main->Timer1().interval(), 400);
  ASSERT_TRUE(RunUntil(
      [&] { return program().history.HistoryPosition() > position && !program().flags.Processing; }));
  // Any message shown during the run fails the test with its text.
  for (auto& e : errors) ADD_FAILURE() << e.toStdString();
  EXPECT_NE(program().doc.drawing, program().doc.source);
  // The status line shows the effect name followed by three blanks.
  EXPECT_EQ(main->effectLabelText(), "Pencil sketch 2 (b&w)   ");
}

TEST_F(ParametersWindowTest, TheStatusLineAndTheHistoryNameTheEffectInTheChosenLanguage) {
  main->SetLanguage(*FindLanguage("French"));
  Choose(1);
  const std::string listed = form4->edit1()->text().toStdString();
  // The French name must differ from the English one, or the check below would prove nothing.
  ASSERT_NE(listed, "Pencil sketch 2 (b&w)");
  const int position = program().history.HistoryPosition();
  form4->Draw();
  ASSERT_TRUE(RunUntil(
      [&] { return program().history.HistoryPosition() > position && !program().flags.Processing; }));
  EXPECT_EQ(main->effectLabelText().toStdString(), listed + "   ");
  // Undo followed by redo brings back the drawn step, whose stored name must be the French one.
  program().history.undo(program().doc);
  program().history.redo(program().doc);
  EXPECT_EQ(program().doc.EffectName, listed);

  // A language switch is expected to rename both the status line and the document's effect name.
  main->SetLanguage(*FindLanguage("German"));
  const std::string german = form4->edit1()->text().toStdString();
  ASSERT_NE(german, listed);
  EXPECT_EQ(main->effectLabelText().toStdString(), german + "   ") << "the status line follows the language";
  EXPECT_EQ(program().doc.EffectName, german);
}

// A long name, trailing blanks included, shows its start in the chooser box.
TEST_F(ParametersWindowTest, TheChooserShowsTheStartOfTheName) {
  form4->show();
  for (const char* language : {"English", "French", "Russian", "German", "Arab"}) {
    main->SetLanguage(*FindLanguage(language));
    // The last row is picked in each language, and the cursor must sit at position 0.
    form4->chooseRow(kEffectRows - 1);
    QLineEdit* box = form4->edit1();
    EXPECT_EQ(box->cursorPosition(), 0) << language;
    const QRect cursor = box->inputMethodQuery(Qt::ImCursorRectangle).toRect();
    // Measured from the starting edge: in a right-to-left box of width 200 with the cursor
    // rectangle ending at 195, the start is 200 - 195 = 5.
    const int start = box->isRightToLeft() ? box->width() - cursor.right() : cursor.left();
    EXPECT_LT(start, 12) << language << ": the text is scrolled away from its start";
  }
}

TEST_F(ParametersWindowTest, OkOnTheStopQuestionShowsTheWindowAgain) {
  form4->hide();
  program().flags.Processing = true;
  for (bool ok : {false, true}) {
    answer = ok;
    program().flags.AbortRequested = false;
    // Answering no leaves AbortRequested clear and the window hidden; answering yes sets it and
    // shows the window; two questions in all.
    main->Canceloperation1Click();
    EXPECT_EQ(program().flags.AbortRequested, ok);
    EXPECT_EQ(form4->isVisible(), ok);
  }
  EXPECT_EQ(questions.size(), 2u);
}

TEST_F(ParametersWindowTest, TheTextureSpinnerShowsOnlyArrowsAndTheCaptionCountsFromOne) {
  form4->show();
  QSpinBox* spinner = form4->textureSpinner();
  // The caption counts from one, so value 0 reads "Texture 1  ".
  spinner->setValue(0);
  EXPECT_EQ(form4->textureCaption()->text(), "Texture 1  ");
  // Twelve steps stop at 9, which reads "Texture 10  ".
  for (int i = 0; i < 12; ++i) spinner->stepUp();
  EXPECT_EQ(spinner->value(), 9);
  EXPECT_EQ(form4->textureCaption()->text(), "Texture 10  ");
  EXPECT_EQ(spinner->text(), "") << "the number is the caption's alone";
}

// A texture chosen while a run pumps cannot render then; the first idle
// moment after the run renders it.
TEST_F(ParametersWindowTest, AChangeMadeWhileARunPumpsReachesThePreviewOnceTheRunEnds) {
  form4->show();
  ASSERT_TRUE(RunUntil([&] { return form4->previewRenders() == 1 && !form4->Timer1().running(); }));
  const Raster before = form4->preview().picture;
  // While Processing is set, a second of pumping must not render the stepped texture.
  program().flags.Processing = true;
  form4->textureSpinner()->stepUp();
  QElapsedTimer run;
  run.start();
  while (run.elapsed() < 1000) PumpMessages();
  EXPECT_EQ(form4->previewRenders(), 1) << "nothing renders while the run pumps";
  program().flags.Processing = false;
  // Once the flag clears, a render is expected within 3 s.
  ASSERT_TRUE(RunUntil([&] { return form4->previewRenders() == 2; }, 3000)) << "the idle moment renders it";
  EXPECT_NE(form4->preview().picture, before);
}

TEST_F(ParametersWindowTest, ClosingWhileBusyStopsTheWorkAndClosesLater) {
  form4->show();
  program().flags.Processing = true;
  // Closing while busy keeps the window visible, marks the close pending and requests an abort;
  // the window then hides within 2 s and the mark clears.
  form4->close();
  EXPECT_TRUE(form4->isVisible());
  EXPECT_TRUE(form4->closePending());
  EXPECT_TRUE(program().flags.AbortRequested);
  ASSERT_TRUE(RunUntil([&] { return form4->isHidden(); }, 2000));
  EXPECT_FALSE(form4->closePending());
}

TEST_F(ParametersWindowTest, ClosingDuringACartoonPreviewLeavesTheDrawingAlone) {
  const Raster drawing = program().doc.drawing;
  form4->show();
  Choose(17);
  bool closed = false;
  QTimer closer;
  // Closes once, at the first tick where the code 17 preview has set Processing.
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (closed || !program().flags.Processing) return;
    closed = true;
    form4->close();
  });
  closer.start(1);
  ASSERT_TRUE(RunUntil([&] { return closed && form4->isHidden(); }, 5000));
  Wait(300);
  // After the close and 300 ms more, the document's drawing must be unchanged.
  EXPECT_EQ(program().doc.drawing, drawing);
}

TEST_F(ParametersWindowTest, CollapsingShowsAThumbnailOnTheMainWindowAndEnteringItRestores) {
  form4->show();
  Wait(20);
  const QRect bounds = form4->geometry();
  // Collapsed, the window is hidden but counts as shown, with an 80x80 thumbnail at (11,106) on
  // the main window.
  form4->Image7Click();
  EXPECT_TRUE(form4->collapsed());
  EXPECT_FALSE(form4->isVisible());
  EXPECT_TRUE(form4->isShown());
  EXPECT_EQ(form4->thumbnail()->size(), QSize(80, 80));
  EXPECT_EQ(form4->thumbnail()->mapToGlobal(QPoint(0, 0)), main->mapToGlobal(QPoint(11, 106)));
  // Hiding clears isShown; showing again brings the thumbnail back.
  form4->hide();
  EXPECT_FALSE(form4->isShown()) << "hiding the window hides its thumbnail";
  form4->show();
  EXPECT_TRUE(form4->thumbnail()->isVisible());
  // Entering the thumbnail restores the window's old geometry, while collapsed stays set until
  // Sketchit1Click.
  form4->Image8MouseEnter();
  EXPECT_FALSE(form4->thumbnailShown());
  EXPECT_TRUE(form4->isVisible());
  EXPECT_EQ(form4->geometry(), bounds);
  EXPECT_TRUE(form4->collapsed()) << "only the drawing-parameters command clears it";
  main->Sketchit1Click();
  EXPECT_FALSE(form4->collapsed());
}

TEST_F(ParametersWindowTest, ARunCollapsesTheWindowAgainUntilTheParametersCommandClearsIt) {
  form4->show();
  Choose(1);
  Wait(20);
  const QRect bounds = form4->geometry();
  form4->Image7Click();
  form4->Image8MouseEnter();
  auto drawAndWait = [&] {
    const int position = program().history.HistoryPosition();
    form4->Draw();
    return RunUntil(
        [&] { return program().history.HistoryPosition() > position && !program().flags.Processing; });
  };
  // A draw with collapsed still set brings the thumbnail back.
  ASSERT_TRUE(drawAndWait());
  EXPECT_TRUE(form4->thumbnailShown());
  EXPECT_EQ(form4->thumbnail()->size(), QSize(80, 80));
  program().pipeline.Finalize();
  form4->Image8MouseEnter();
  // After Finalize, entering the thumbnail restores the same size, and a position within 10 pixels
  // of the old one.
  EXPECT_EQ(form4->size(), bounds.size()) << "a thumbnail collapses no further";
  EXPECT_LT((form4->pos() - bounds.topLeft()).manhattanLength(), 10);

  main->Sketchit1Click();
  // After Sketchit1Click a draw no longer collapses the window.
  ASSERT_TRUE(drawAndWait());
  EXPECT_FALSE(form4->thumbnailShown());
  EXPECT_EQ(form4->size(), bounds.size());
}

TEST_F(ParametersWindowTest, DraggingAnSmallSourceKeepsTheOrigin) {
  program().doc.source = test::MakeTestPicture(150, 150);
  form4->show();
  // A 150x150 source: dragging from (100,100) to (50,40) leaves the preview origin at 0,0 and sets
  // AbortRequested.
  Mouse(form4->previewPicture(), QEvent::MouseButtonPress, QPoint(100, 100));
  Mouse(form4->previewPicture(), QEvent::MouseMove, QPoint(50, 40));
  Mouse(form4->previewPicture(), QEvent::MouseButtonRelease, QPoint(50, 40));
  EXPECT_EQ(form4->preview().X, 0);
  EXPECT_EQ(form4->preview().Y, 0);
  EXPECT_TRUE(program().flags.AbortRequested);
}

TEST_F(ParametersWindowTest, PresetsRoundTripAndTheCommandLineReadsThem) {
  Choose(10);
  form4->slider(4)->setValue(90);
  std::string stem = test::TempPath("window_preset");
  // The old file is removed so the first save asks nothing.
  std::remove((stem + ".olr").c_str());
  // The stem has no extension; the load below opens stem.olr, which the save is expected to have
  // written.
  saveAnswer = QString::fromStdString(stem);
  form4->Saveparameters1Click();
  EXPECT_TRUE(questions.empty());

  form4->Resetparameters1Click();
  // Reset puts slot 4 back to 180; loading restores code 10 ("Pixelation") with 90.
  EXPECT_EQ(Slider(4), 180);
  Choose(0);
  openAnswer = QString::fromStdString(stem + ".olr");
  form4->Loadparameters1Click();
  EXPECT_EQ(settings().EffectIndex, 10);
  EXPECT_EQ(form4->edit1()->text(), "Pixelation");
  EXPECT_EQ(Slider(4), 90);

  // Slot 4 moves to 100, but the answer refuses the replacement, so the command-line load below
  // must still give 90.
  answer = false;  // saving again asks before replacing it
  form4->slider(4)->setValue(100);
  form4->Saveparameters1Click();
  ASSERT_EQ(questions.size(), 1u);
  form4->Resetparameters1Click();
  main->HandleCommandLine({QStringLiteral("ombrelucidor"), QString::fromStdString(stem + ".olr")});
  EXPECT_EQ(Slider(4), 90);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ParametersWindowTest, AMalformedPresetShowsOneMessageAndChangesNothing) {
  form4->slider(0)->setValue(42);
  const EffectSettings::Table before = settings().EffectParams;
  std::string valid;
  // 27 sections, codes 0 to 26, each with "[code]" and five values, lines ending in "\r\n".
  for (int code = 0; code < 27; ++code)
    valid += "[" + std::to_string(code) + "]\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";
  struct Case {
    std::string name, text;
  };
  // "short" is the sections with nothing after them; the other cases add or break a line, and "no
  // such row" adds 40.
  for (const Case& c :
       {Case{"empty", ""}, Case{"short", valid}, Case{"extra line", "x\r\n" + valid + "1\r\n"},
        Case{"row", valid.substr(0, 10) + "oops" + valid.substr(11) + "1\r\n"},
        Case{"no such row", valid + "40\r\n"}}) {
    errors.clear();
    openAnswer = QString::fromStdString(WritePreset("window_bad.olr", c.text));
    Guarded([&] { form4->Loadparameters1Click(); });
    // Each case gives exactly one "is not a parameter file" message and leaves the table and
    // slider 0 as they were.
    ASSERT_EQ(errors.size(), 1u) << c.name;
    EXPECT_TRUE(errors[0].contains("is not a parameter file")) << c.name << errors[0].toStdString();
    EXPECT_EQ(settings().EffectParams, before) << c.name;
    EXPECT_EQ(Slider(0), 42) << c.name;
  }
}

}  // namespace
}  // namespace ol::ui
