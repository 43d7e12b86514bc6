/*
 * Tests the script window one behaviour at a time, mostly by calling its click handlers and menu
 * actions directly rather than through real mouse events. The fixture swaps the dialog hooks for
 * lambdas: errors and questions are recorded, ask returns answer, the file dialogs return
 * openAnswer and saveAnswer, and askText hands out the next entry of inputs while logging the
 * prompt joined to its default value. SetUp opens the script window through the main window's
 * Script command on a 64x48 test picture. TearDown destroys the main window before the default
 * dialogs come back. Helper rows count from 1, as the script does, while the table beneath counts
 * from 0.
 */
#include "automation/ui/script_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <fstream>

#include "app/ui/main_window.h"
#include "automation/script_file.h"
#include "automation/ui/wait_window.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

struct ScriptWindowTest : ::testing::Test {
  std::vector<QString> errors, questions, prompts;
  bool answer = true;
  // Each text prompt takes the front entry. nullopt stands for Cancel, and an empty list also
  // answers nullopt.
  std::vector<std::optional<QString>> inputs;
  std::optional<QString> openAnswer, saveAnswer;
  std::unique_ptr<TForm1> main;
  TForm4* form4 = nullptr;
  TForm14* form14 = nullptr;

  void SetUp() override {
    DialogService& d = Dialogs();
    d.showError = [this](const QString& text) { errors.push_back(text); };
    d.ask = [this](const QString& text, const QString&, QMessageBox::Icon) {
      questions.push_back(text);
      return answer;
    };
    d.openFile = [this](const QString&) { return openAnswer; };
    d.saveFile = [this](const QString&, const QString&) { return saveAnswer; };
    main = std::make_unique<TForm1>();
    form4 = new TForm4(*main);
    main->setParametersWindow(form4);
    program().doc.source = test::MakeTestPicture(64, 48);
    program().doc.drawing = program().doc.source;
    main->show();
    main->Script1Click();
    form14 = main->scriptWindow();
    // Installed after the script window is opened; from then on, every text prompt is logged and
    // answered from inputs.
    Dialogs().askText = [this](const QString&, const QString& prompt, const QString& value) {
      prompts.push_back(prompt + value);
      std::optional<QString> next = inputs.empty() ? std::nullopt : inputs.front();
      if (!inputs.empty()) inputs.erase(inputs.begin());
      return next;
    };
    // The predicate never holds, so this spends 50 ms letting the windows finish showing.
    RunUntil([] { return false; }, 50);
  }
  void TearDown() override {
    // The main window goes first so that dialogs raised while it closes still reach the lambdas,
    // which capture this.
    main.reset();
    Dialogs() = DefaultDialogs();
  }
  Program& program() { return main->program(); }
  ScriptGrid& grid() { return form14->grid(); }
  QString Shown(int row, int col) { return form14->stringGrid()->item(row - 1, col)->text(); }
  // Stands in for a click: the cell is made current, then the release handler runs with the given
  // button.
  void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton) {
    form14->stringGrid()->setCurrentCell(row - 1, col);
    form14->StringGrid1MouseUp(button, QPoint(0, 0));
  }
  QAction* PopupItem(const QString& text) {
    // Unlike ButtonNamed in the road support, captions must match exactly, ampersands included;
    // null when absent.
    for (QAction* a : form14->popupMenu()->actions())
      if (a->text() == text) return a;
    return nullptr;
  }
  bool RunToEnd() {
    // Finished when both the step timer and the runner have stopped, within 30 s.
    return RunUntil([&] { return !form14->Timer2().running() && !form14->runner().running(); }, 30000);
  }
};

TEST_F(ScriptWindowTest, OpensWithHeaderAndHiddenActionColumn) {
  QTableWidget* table = form14->stringGrid();
  EXPECT_TRUE(form14->isVisible());
  EXPECT_EQ(form14->windowTitle(), "Script");
  EXPECT_EQ(table->rowCount(), 49);
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Action");
  EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "3");
  EXPECT_TRUE(table->isColumnHidden(kActionColumn));
  // The item exists, since PopupItem would return null otherwise, but it is hidden from the step
  // menu.
  EXPECT_FALSE(PopupItem("Rotate left")->isVisible());
}

TEST_F(ScriptWindowTest, TheParametersWindowsScriptIconShowsBothWindows) {
  form14->hide();
  form4->hide();
  form4->scriptIcon()->click();
  EXPECT_TRUE(form14->isVisible());
  EXPECT_TRUE(form4->isVisible());
  EXPECT_EQ(form4->scriptIcon()->toolTip(), "Script");
}

TEST_F(ScriptWindowTest, AddCurrentEffectWritesTheParametersWindowsEffect) {
  // The parameters window is set to effect code 3 with its first slider at 42, and the step copies
  // both.
  form4->chooseRow(EffectSettings::RowOfCode(3));
  form4->slider(0)->setValue(42);
  form14->Addcurrenteffect1Click();
  EXPECT_EQ(grid().cell(kActionColumn, 1), "3");
  EXPECT_EQ(grid().cell(1, 1), "42");
  EXPECT_EQ(Shown(1, 0).toStdString(), form4->effectList().items[EffectSettings::RowOfCode(3)]);
  // Both name the next row: 2 counted from 1 in the grid, 1 counted from 0 in the table.
  EXPECT_EQ(grid().Row, 2);
  EXPECT_EQ(form14->stringGrid()->currentRow(), 1);
}

TEST_F(ScriptWindowTest, ResizePromptsShowTheSourceSizeForBothPanes) {
  inputs = {QString("100"), QString("80")};
  form14->Resizerightpanelimage1Click();
  // Each prompt ends with its default, which is the source size 64x48 even for the right image.
  EXPECT_EQ(prompts, (std::vector<QString>{"x = 64", "y = 48"}));
  EXPECT_EQ(grid().cell(0, 1), "Resize right image");
  EXPECT_EQ(grid().cell(kActionColumn, 1), "109");

  // At row 2, a Cancel on the height and a width of 0 must both leave the row empty.
  grid().Row = 2;
  inputs = {QString("100"), std::nullopt};
  form14->Resizesourceimage1Click();
  inputs = {QString("0"), QString("5")};
  form14->Resizesourceimage1Click();
  EXPECT_FALSE(grid().isStep(2)) << "a cancel or a size of 0 writes nothing";
}

TEST_F(ScriptWindowTest, EditingValueCells) {
  // A resize step at row 1 holding width 640 in column 1 and height 480 in column 2.
  grid().writeResize("Resize left image", kResizeSourceStep, 640, 480);
  form14->refreshGrid();
  int code = program().settings.EffectIndex;
  inputs = {QString("320")};
  // The prompt shows the cell's current 640. Only that cell takes 320, and the effect in the
  // parameters window is not changed.
  ClickCell(1, 1);
  EXPECT_EQ(prompts.back(), "# = 640");
  EXPECT_EQ(grid().cell(1, 1), "320");
  EXPECT_EQ(grid().cell(2, 1), "480");
  EXPECT_EQ(program().settings.EffectIndex, code) << "the parameters window is left alone";
  EXPECT_EQ(form14->stringGrid()->currentColumn(), 0);

  inputs = {QString("12")};
  // Row 5 holds no step, so the typed 12 is not written.
  ClickCell(5, 2);
  EXPECT_EQ(grid().cell(2, 5), "");

  // With effect code 3 in row 3, a value click also loads that effect into the parameters window
  // and sets slider 0 to the typed 77.
  grid().setCell(kActionColumn, 3, "3");
  inputs = {QString("77")};
  ClickCell(3, 1);
  EXPECT_EQ(program().settings.EffectIndex, 3) << "an effect step shows its effect";
  EXPECT_EQ(form4->slider(0)->value(), 77);
}

// A value that is not a number, a cell's or one typed into a resize prompt,
// is quoted short with its row, however long it is.
TEST_F(ScriptWindowTest, ABadValueIsQuotedShortWithItsRow) {
  // Both messages quote only the first 40 of the 100000 letters, followed by "...".
  const std::string letters(100000, 'x');
  const std::string quoted = "\"" + std::string(40, 'x') + "...\" is not a valid integer value";
  grid().setCell(kActionColumn, 2, "3");
  grid().setCell(1, 2, letters);
  inputs = {QString("12")};
  // The error from the bad cell value is expected as errors[0].
  Guarded([&] { ClickCell(2, 2); });
  grid().Row = 4;
  inputs = {QString::fromStdString(letters), QString("20")};
  // The width prompt gets the letters; the height answer 20 is queued but no step is written.
  PopupItem(QStringLiteral("Resize left image"))->trigger();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_EQ(errors[0].toStdString(), "Row 2 of the script: " + quoted);
  EXPECT_EQ(errors[1].toStdString(), "Row 4 of the script: " + quoted);
  EXPECT_FALSE(grid().isStep(4)) << "no step is written";
}

TEST_F(ScriptWindowTest, AResizeStepShowsItsSizeInTheStatusLineAndTheEndTheSourcesAgain) {
  program().doc.OpenDialogFile = "/photos/lake.jpg";
  grid().writeResize("Resize left image", kResizeSourceStep, 32, 24);
  std::vector<QString> shown;
  // The runner's hook is wrapped with its original refresh kept, so the window still updates while
  // each status line is recorded.
  const auto refresh = form14->runner().hooks.picturesChanged;
  form14->runner().hooks.picturesChanged = [&] {
    refresh();
    shown.push_back(main->statusText());
  };
  form14->SpeedButton1Click();
  ASSERT_TRUE(RunToEnd());
  ASSERT_FALSE(shown.empty());
  // During the step, the status line shows the opened file, 32x24 and the document's dpi; after
  // the run it shows the source's 64x48 again.
  EXPECT_EQ(shown.front(), QStringLiteral("/photos/lake.jpg - 32x24 - %1 dpi").arg(program().doc.Dpi));
  EXPECT_TRUE(main->statusText().contains(QStringLiteral(" - 64x48 - "))) << main->statusText().toStdString();
}

TEST_F(ScriptWindowTest, ReleasesRightAfterALoadAreIgnored) {
  // openAnswer is empty, so the load is cancelled, yet Timer1 still starts; a release while it
  // runs prompts nothing.
  form14->Loadscript1Click();  // cancelled
  EXPECT_TRUE(form14->Timer1().running());
  inputs = {QString("5")};
  grid().setCell(kActionColumn, 1, "3");
  ClickCell(1, 1);
  EXPECT_TRUE(prompts.empty());
  ASSERT_TRUE(RunUntil([&] { return !form14->Timer1().running(); }, 2000));
}

TEST_F(ScriptWindowTest, SaveNewScriptAndLoad) {
  grid().writeOperation("Swap left and right images", kSwapStep);
  saveAnswer = QString::fromStdString(test::TempPath("window-script"));
  // The name has no extension, yet loading "window-script.ols" below must find the script, so the
  // save adds one.
  form14->Savescript1Click();
  // false answers Cancel to the new-script confirmation.
  answer = false;
  form14->Newscript1Click();
  EXPECT_TRUE(grid().isStep(1)) << "Cancel changes nothing";
  answer = true;
  form14->Newscript1Click();
  EXPECT_FALSE(grid().isStep(1));
  EXPECT_EQ(questions.back(), "Are you sure you wish to start a new script?");
  openAnswer = QString::fromStdString(test::TempPath("window-script.ols"));
  form14->Loadscript1Click();
  EXPECT_EQ(Shown(1, 0), "Swap left and right images");

  openAnswer = QString::fromStdString(test::TempPath("no-such.ols"));
  // A zero interval lets the load guard end quickly. The failed load throws PlatformError and the
  // grid keeps its step.
  form14->Timer1().setInterval(0);
  EXPECT_THROW(form14->Loadscript1Click(), PlatformError);
  EXPECT_EQ(Shown(1, 0), "Swap left and right images");
  EXPECT_TRUE(form14->Timer1().running()) << "the load guard starts after a failed load too";
}

TEST_F(ScriptWindowTest, EnterRunsTheScriptThroughDrawAndTheWaitWindow) {
  form4->addFrame()->setChecked(true);
  Raster start = program().doc.source;
  grid().addEffect("Pencil sketch 2", {40, 40, 40, 40, 40}, 1);
  grid().writeResize("Resize right image", kResizeDrawingStep, 30, 20);
  form14->refreshGrid();
  // Return sent to the window starts the run at once: the step timer is already running after
  // sendEvent.
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(form14, &enter);
  EXPECT_TRUE(form14->Timer2().running());
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
  EXPECT_EQ(program().doc.source, start);
  EXPECT_NE(program().doc.drawing, start);
  // The add-frame box is still checked after the run.
  EXPECT_TRUE(form4->addFrame()->isChecked());
  EXPECT_EQ(program().settings.EffectIndex, 14) << "the frame went onto the final result";
}

// On a busy machine a preview tick may come while a step's source is in
// force; the source that the run gives back at its end is rendered again.
TEST_F(ScriptWindowTest, APreviewRenderedOnAStepsSourceRendersTheSourceGivenBackAtTheEnd) {
  program().doc.drawing = Raster(64, 48);  // white: the swap step makes it the source
  form4->show();
  grid().writeOperation("Swap left and right images", kSwapStep);
  form14->refreshGrid();
  const auto refresh = form14->runner().hooks.picturesChanged;
  bool renderedOnTheWay = false;
  // Only on the first picture change: AbortRequested is cleared and the preview timer cut to 1 ms,
  // then the hook waits up to 5 s for a render made while the swapped source is in force.
  form14->runner().hooks.picturesChanged = [&] {
    refresh();
    if (renderedOnTheWay) return;
    renderedOnTheWay = true;
    program().flags.AbortRequested = false;  // as a wait's idle moment clears it
    const int before = form4->previewRenders();
    form4->Timer1().setInterval(1);
    RunUntil([&] { return form4->previewRenders() > before; }, 5000);
  };
  const Raster start = program().doc.source;
  form14->SpeedButton1Click();
  ASSERT_TRUE(RunToEnd());
  ASSERT_TRUE(renderedOnTheWay);
  ASSERT_EQ(program().doc.source, start);
  // An idle pass after the run, then waiting for the preview timer to stop, lets the preview
  // render again from the source given back.
  main->AppIdle();
  ASSERT_TRUE(RunUntil([&] { return !form4->Timer1().running(); }, 5000));

  // A fresh preview at the same spot with the same seed, rendered once from the current document,
  // must equal the window's last preview.
  LivePreview again;
  again.X = form4->preview().X, again.Y = form4->preview().Y;
  RunFlags flags;
  PreviewEnv env{program().doc, program().settings, flags, program().store, program().progress, true, {}, {}, {}, {}};
  globalRandom().seed = form4->preview().renderSeed();
  again.tick(env);
  EXPECT_EQ(form4->preview().picture, again.picture);
}

TEST_F(ScriptWindowTest, SavingTheWorkInProgressIsOffForTheRunAndBackAfterIt) {
  program().doc.source = test::MakeTestPicture(480, 360);
  program().doc.drawing = program().doc.source;
  grid().addEffect("Pencil sketch 2", {40, 40, 40, 40, 40}, 1);
  bool sawRunningMenu = false, sawSaveOn = false;
  QTimer watch;
  // Samples every 1 ms whether the running menu shows and, while it does, whether saving the work
  // in progress is enabled.
  QObject::connect(&watch, &QTimer::timeout, [&] {
    if (!main->runningMenuShown()) return;
    sawRunningMenu = true;
    sawSaveOn |= main->saveInProgressEnabled();
  });
  watch.start(1);
  form14->SpeedButton1Click();
  ASSERT_TRUE(RunToEnd());
  EXPECT_TRUE(sawRunningMenu);
  EXPECT_FALSE(sawSaveOn);

  sawRunningMenu = false;
  const int position = program().history.HistoryPosition();
  // A Draw from the parameters window, outside any script, must show the running menu with saving
  // enabled again.
  form4->Draw();
  ASSERT_TRUE(RunUntil(
      [&] { return program().history.HistoryPosition() > position && !program().flags.Processing; }));
  EXPECT_TRUE(sawRunningMenu);
  EXPECT_TRUE(sawSaveOn) << "a run outside the script offers it again";
}

TEST_F(ScriptWindowTest, EscInTheWaitWindowConfirmedEndsTheRun) {
  program().doc.source = test::MakeTestPicture(480, 360);
  program().doc.drawing = program().doc.source;
  form4->addFrame()->setChecked(true);
  grid().addEffect("Pencil sketch 2", {40, 40, 40, 40, 40}, 1);
  grid().addEffect("Pencil sketch 1", {40, 40, 40, 40, 40}, 0);
  bool sent = false;
  QTimer escape;
  // Escape is sent once, only while processing and with the wait window visible; the confirmation
  // it asks is answered with answer, which is true.
  QObject::connect(&escape, &QTimer::timeout, [&] {
    if (sent || !program().flags.Processing || !form14->waitWindow()->isVisible()) return;
    sent = true;
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(form14->waitWindow(), &esc);
  });
  escape.start(1);
  form14->SpeedButton1Click();
  ASSERT_TRUE(RunToEnd());
  ASSERT_TRUE(sent);
  EXPECT_EQ(questions.size(), 1u);
  // EffectIndex keeps the first step's last argument, 1, not the second step's 0.
  EXPECT_EQ(program().settings.EffectIndex, 1) << "the second step did not run";
  EXPECT_TRUE(form4->addFrame()->isChecked());
}

TEST_F(ScriptWindowTest, TheActionColumnHoldsFortyCapitalAs) {
  // The width in pixels of forty capital As in the table's font.
  const int forty =
      QFontMetrics(form14->stringGrid()->font()).horizontalAdvance(QString(40, QLatin1Char('A')));
  EXPECT_GE(form14->stringGrid()->columnWidth(0), forty);
}

// The file dialog of Load script lists its pattern once.
TEST_F(ScriptWindowTest, TheScriptFilterNamesItsPatternOnce) {
  // The real dialogs are restored so an actual QFileDialog opens. The zero timer runs inside its
  // loop, polls the top-level widgets, copies the filters of the visible file dialog and rejects
  // it.
  Dialogs() = DefaultDialogs();
  QStringList filters;
  QTimer::singleShot(0, [&] {
    RunUntil(
        [&] {
          for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QFileDialog*>(w); dialog && dialog->isVisible()) {
              filters = dialog->nameFilters();
              dialog->reject();
              return true;
            }
          return false;
        },
        10000);
  });
  form14->Loadscript1Click();
  EXPECT_EQ(filters, QStringList{QStringLiteral("Ombrelucidor script file (*.ols)")});
}

TEST_F(ScriptWindowTest, ValueColumnsShowFiveDigitsUnderTheirHeadings) {
  grid().addEffect("Pencil sketch 1", {12345, 100, 99999, 7, 255}, 0);
  form14->refreshGrid();
  QTableWidget* table = form14->stringGrid();
  const QFontMetrics metrics(table->font());
  for (int col = 1; col <= 5; ++col) {
    const int room = table->columnWidth(col);
    // Each value column must be wider than its text plus 6 pixels, and at most 2 pixels narrower
    // than its heading's size hint.
    EXPECT_GT(room, metrics.horizontalAdvance(Shown(1, col)) + 6) << "column " << col;
    EXPECT_GE(room, table->horizontalHeader()->sectionSizeHint(col) - 2) << "heading of column " << col;
    EXPECT_EQ(table->horizontalHeaderItem(col)->text(), QString::number(col));
  }
  // The vertical scroll bar plus the widths of columns 0 to 5 must fit in the table.
  int shown = table->verticalScrollBar()->sizeHint().width();
  for (int col = 0; col <= 5; ++col) shown += table->columnWidth(col);
  EXPECT_LE(shown, table->width()) << "every column in sight without scrolling sideways";
}

TEST_F(ScriptWindowTest, TheStepMenuHasAButtonInSight) {
  QPushButton* add = form14->addStepButton();
  ASSERT_TRUE(add->isVisibleTo(form14));
  EXPECT_TRUE(add->text().startsWith(QStringLiteral("Add current effect")));
  bool menuShown = false;
  // After 50 ms, inside the menu's own loop, this records whether the menu shows, triggers the
  // item and closes the menu so that click returns.
  QTimer::singleShot(50, [&] {
    menuShown = form14->popupMenu()->isVisible();
    PopupItem(QStringLiteral("Add current effect"))->trigger();
    form14->popupMenu()->close();
  });
  add->click();
  EXPECT_TRUE(menuShown);
  EXPECT_FALSE(Shown(1, 0).isEmpty()) << "the chosen step is written into the current row";
}

TEST_F(ScriptWindowTest, AScriptNamedOnTheCommandLineOpensInTheScriptWindow) {
  grid().addEffect("Pencil sketch 1", {25, 100, 80, 160, 25}, 0);
  const std::string path = test::TempPath("opened.ols");
  // The script is saved, the grid cleared and the window hidden; the file then comes back only
  // through the command line.
  SaveStringGrid(grid(), path);
  grid().newScript();
  form14->hide();
  main->HandleCommandLine({QStringLiteral("ombrelucidor"), QString::fromStdString(path)});
  EXPECT_TRUE(form14->isVisible());
  EXPECT_EQ(Shown(1, 0), QStringLiteral("Pencil sketch 1"));
  EXPECT_EQ(Shown(1, 2), QStringLiteral("100"));
}

// Each pick of the step menu writes its step under the one before.
TEST_F(ScriptWindowTest, StepsPickedFromTheMenuFollowOneAnother) {
  // The four picks fill rows 1 to 4 in order; the last "Add current effect" writes the current
  // EffectIndex as its code.
  for (const char* item : {"Add current effect", "Automatic contrast and sharpening",
                           "Swap left and right images", "Add current effect"})
    PopupItem(item)->trigger();
  EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
  EXPECT_EQ(grid().cell(kActionColumn, 2), "102");
  EXPECT_EQ(Shown(2, 0), "Automatic contrast and sharpening");
  EXPECT_EQ(grid().cell(kActionColumn, 3), "110");
  EXPECT_EQ(grid().cell(kActionColumn, 4), std::to_string(program().settings.EffectIndex));
  EXPECT_EQ(form14->stringGrid()->currentRow(), 4) << "grid row 5 is next";
}

// A hand-made file of three rows: adding stops at its last row.
TEST_F(ScriptWindowTest, AShortScriptFileTakesStepsUpToItsLastRow) {
  // The header says 7 columns and 3 rows, then 21 empty lines follow, one per cell.
  std::string text = "7\r\n3\r\n";
  for (int cell = 0; cell < 7 * 3; ++cell) text += "\r\n";
  const std::string path = test::TempPath("short.ols");
  std::ofstream(path, std::ios::binary) << text;
  openAnswer = QString::fromStdString(path);
  form14->Loadscript1Click();
  for (int i = 0; i < 3; ++i) PopupItem("Add current effect")->trigger();
  EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
  // Three rows less the header row leave 2 table rows; the third add finds no row left and reports
  // no error.
  EXPECT_EQ(form14->stringGrid()->rowCount(), 2);
  EXPECT_TRUE(grid().isStep(2));
}

// A loaded header row of 100 000 letters leaves the window on the screen.
TEST_F(ScriptWindowTest, ALongCellKeepsTheWindowOnTheScreen) {
  const int before = form14->width();
  // Row 0 is the header row: two of its cells get 100000 letters each, and the window must stay on
  // the screen and at most double its width.
  grid().setCell(0, 0, std::string(100000, 'W'));
  grid().setCell(0, 1, std::string(100000, 'W'));
  const std::string path = test::TempPath("wide.ols");
  SaveStringGrid(grid(), path);
  openAnswer = QString::fromStdString(path);
  form14->Loadscript1Click();
  RunUntil([] { return false; }, 50);
  EXPECT_LE(form14->frameGeometry().width(), form14->screen()->availableGeometry().width());
  EXPECT_LE(form14->width(), 2 * before);
}

TEST_F(ScriptWindowTest, AnOpenScriptWindowFollowsALanguageChange) {
  PopupItem("Swap left and right images")->trigger();
  // The switch retitles the window, the header and the step menu; the step already written keeps
  // its English text.
  main->SetLanguage(*FindLanguage("German"));
  QTableWidget* table = form14->stringGrid();
  EXPECT_EQ(form14->windowTitle(), "Skript");
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Aktion");
  ASSERT_NE(PopupItem("Linkes und rechtes Bild tauschen"), nullptr);
  PopupItem("Automatischer Kontrast und Schärfung")->trigger();
  EXPECT_EQ(Shown(2, 0), "Automatischer Kontrast und Schärfung");
  EXPECT_EQ(Shown(1, 0), "Swap left and right images") << "a step keeps the language it was added in";
  main->SetLanguage(*FindLanguage("French"));
  // The French heading of the first column is "Action", the same as the English one, so the button
  // caption is checked as well.
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "Action");
  EXPECT_TRUE(form14->addStepButton()->text().startsWith(QStringLiteral("Ajouter")));
}

}  // namespace
}  // namespace ol::ui
