// A script built in the script window from every item of its step menu,
// saved, loaded back and run, against the same steps done by hand in the
// main window and the drawing-parameters window.
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/ui/main_window.h"
#include "automation/script_grid.h"
#include "automation/ui/script_window.h"
#include "dialogs/ui/resize_window.h"
#include "platform/text_lines.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// These are rows of the effect list in the drawing-parameters window. The codes the script stores
// for these effects ("21" and "12" below) are not the same numbers.
constexpr int kPenAndInk2Row = 9, kVivifyRow = 28;

// A picture with edges and colour for the effects to work on.
Raster StartPicture() { return test::MakeTestPicture(160, 120); }

// The file is read in binary, so its line ends reach SplitLines exactly as written.
std::vector<std::string> FileLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return SplitLines(text.str());
}

// Draws the chosen row's effect with "Draw!" and waits for its result.
void DrawEffect(JourneyWindows& w, int row) {
  ChooseMenu(w.main->menuBar(), {"Edit", "Drawing parameters..."});
  ChooseEffect(w.parameters(), row);
  // Completion is detected by a new history entry rather than by elapsed time.
  const int position = w.program().history.HistoryPosition();
  // The caption is matched with its leading spaces, since Plain removes only ampersands.
  QPushButton* draw = ButtonNamed(w.parameters(), QStringLiteral("       Draw!"));
  ASSERT_NE(draw, nullptr);
  ClickOn(draw);
  // Done only when a new history entry exists, processing has ended and the main window's Timer1
  // has stopped.
  ASSERT_TRUE(RunUntil([&] {
    return w.program().history.HistoryPosition() > position && !w.program().flags.Processing &&
           !w.main->Timer1().running();
  }));
}

// The resize window: the width typed, the height following the ratio.
void ResizeByHand(JourneyWindows& w, int width, int height) {
  // Runs inside the dialog's exec through runModal. Typing the width into edit 1 makes edit 2
  // follow the ratio: 160x120 at width 96 gives 72, and then 96x72 at width 48 gives 36.
  w.inModal = [width, height](QDialog& d) {
    auto& form10 = static_cast<TForm10&>(d);
    form10.edit(1)->selectAll();
    QTest::keyClicks(form10.edit(1), QString::number(width));
    EXPECT_EQ(form10.edit(2)->text(), QString::number(height));
    QTest::keyClick(form10.edit(1), Qt::Key_Return);
  };
  // The menu command opens the modal, so inModal must already be set.
  ChooseMenu(w.main->menuBar(), {"Edit", "Resize source image..."});
}

struct ScriptWindowRoad {
  JourneyWindows& w;
  TForm14* form14 = nullptr;

  // Rows passed to these helpers count from 1, as the script does; the table counts from 0, hence
  // row - 1.
  QTableWidget* table() const { return form14->stringGrid(); }
  // A click on the step column of a row opens the step menu there.
  void pick(int row, const QString& item) {
    const QRect cell = table()->visualRect(table()->model()->index(row - 1, 0));
    ClickOn(table()->viewport(), cell.center());
    ChooseInMenu(form14->popupMenu(), item);
  }
  QString shown(int row, int col) const { return table()->item(row - 1, col)->text(); }
};

TEST(ScriptJourney, EveryStepOfTheMenuSavedLoadedAndRunAsByHand) {
  const std::string path = test::TempPath("journey.ols");
  std::remove(path.c_str());
  Raster byScript, byHand;
  {
    JourneyWindows w;
    w.start(StartPicture());
    ChooseMenu(w.main->menuBar(), {"Edit", "Script"});
    // The parameters window is opened as well, so that ChooseEffect can pick the effect that "Add
    // current effect" records.
    ChooseMenu(w.main->menuBar(), {"Edit", "Drawing parameters..."});
    ScriptWindowRoad s{w, w.main->scriptWindow()};
    ASSERT_NE(s.form14, nullptr);
    ASSERT_TRUE(s.form14->isVisible());

    s.pick(1, "Store left image");
    // Queued before the pick that prompts: the first box gets width 96 and the second height 72.
    AnswerInputBoxes({"96", "72"});
    s.pick(2, "Resize left image");
    s.pick(3, "Automatic contrast and sharpening");
    ChooseEffect(w.parameters(), kPenAndInk2Row);
    s.pick(4, "Add current effect");
    s.pick(5, "Swap left and right images");
    ChooseEffect(w.parameters(), kVivifyRow);
    s.pick(6, "Add current effect");
    s.pick(7, "Store right image");
    s.pick(8, "Restore source image");
    s.pick(9, "Retrieve stored image to left");
    s.pick(10, "Retrieve stored image to right");
    AnswerInputBoxes({"48", "36"});
    s.pick(11, "Resize right image");
    // Inserting at row 5 pushes the swap down to row 6; deleting row 5 brings it back, leaving the
    // 11 steps checked below.
    s.pick(5, "Insert line");
    EXPECT_TRUE(s.shown(5, 0).isEmpty());
    EXPECT_EQ(s.shown(6, 0), "Swap left and right images");
    s.pick(5, "Delete line");
    EXPECT_EQ(s.shown(5, 0), "Swap left and right images");
    ASSERT_TRUE(w.errors.empty()) << w.errors.front().toStdString();

    w.saveFileAnswer = QString::fromStdString(path);
    // Each "menu path" here is a single title of the script window's own bar, clicked directly.
    ChooseMenu(s.form14->findChild<QMenuBar*>(), {"Save script"});
    ChooseMenu(s.form14->findChild<QMenuBar*>(), {"New script"});
    EXPECT_EQ(w.questions.back(), "Are you sure you wish to start a new script?");
    EXPECT_TRUE(s.shown(1, 0).isEmpty());
    w.openFileAnswer = QString::fromStdString(path);
    ChooseMenu(s.form14->findChild<QMenuBar*>(), {"Load script"});
    // A load starts Timer1, and clicks on the grid are ignored while it runs, so the run waits for
    // it to stop.
    RunUntil([&] { return !s.form14->Timer1().running(); }, 2000);

    const QStringList labels = {"Store left image",
                                "Resize left image",
                                "Automatic contrast and sharpening",
                                "Pen & Ink sketch 2",
                                "Swap left and right images",
                                "Vivify photo",
                                "Store right image",
                                "Restore source image",
                                "Retrieve stored image to left",
                                "Retrieve stored image to right",
                                "Resize right image"};
    // The codes expected in the hidden action column, in step order.
    const QStringList codes = {"105", "101", "102", "21", "110", "12", "106", "111", "107", "108", "109"};
    for (int row = 1; row <= 11; ++row) {
      EXPECT_EQ(s.shown(row, 0), labels[row - 1]) << row;
      EXPECT_EQ(s.shown(row, kActionColumn), codes[row - 1]) << row;
    }
    EXPECT_EQ(s.shown(2, 1), "96");
    EXPECT_EQ(s.shown(11, 2), "36");
    EXPECT_TRUE(s.shown(12, kActionColumn).isEmpty());

    ClickOn(ButtonNamed(*s.form14, "Run script"));
    // First waits for the run to start, then up to 60 s for both the step timer and the runner to
    // stop.
    ASSERT_TRUE(RunUntil([&] { return s.form14->Timer2().running() || s.form14->runner().running(); }, 2000));
    ASSERT_TRUE(
        RunUntil([&] { return !s.form14->Timer2().running() && !s.form14->runner().running(); }, 60000));
    EXPECT_TRUE(w.errors.empty()) << w.errors.front().toStdString();
    EXPECT_EQ(w.program().doc.source, StartPicture()) << "the source the run started with";
    byScript = w.program().doc.drawing;
  }
  // The file: 51 rows after the inserted line, the steps' codes in the last column.
  const std::vector<std::string> lines = FileLines(path);
  // After two header lines (7 columns, 51 rows), cells follow column by column at index 2 +
  // column*51 + row. Column 6 row 4 is the fourth step's code 21, and column 1 row 11 is the width
  // 48 of the last resize.
  ASSERT_EQ(lines.size(), 2u + 7 * 51);
  EXPECT_EQ(lines[0], "7");
  EXPECT_EQ(lines[1], "51");
  EXPECT_EQ(lines[2 + 6 * 51 + 4], "21");
  EXPECT_EQ(lines[2 + 1 * 51 + 11], "48");

  {
    JourneyWindows w;
    w.start(StartPicture());
    // The same steps by hand: resize through the dialog, contrast and swap from the Edit menu, and
    // effects through Draw!.
    ResizeByHand(w, 96, 72);
    ChooseMenu(w.main->menuBar(), {"Edit", "Automatic contrast and sharpening"});
    DrawEffect(w, kPenAndInk2Row);
    ChooseMenu(w.main->menuBar(), {"Edit", "Swap left and right images"});
    DrawEffect(w, kVivifyRow);
    ResizeByHand(w, 48, 36);
    EXPECT_TRUE(w.errors.empty()) << w.errors.front().toStdString();
    byHand = w.program().doc.drawing;
  }
  EXPECT_EQ(byScript.width(), 48);
  EXPECT_EQ(byScript.height(), 36);
  // The drawing made by the script must equal the one made by hand.
  EXPECT_EQ(byScript, byHand);
}

}  // namespace
}  // namespace ol::ui
