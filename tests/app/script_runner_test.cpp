/*
 * Tests the script runner, which reads steps from a grid of cells: the action code sits in
 * kActionColumn and the values in the numbered columns. Each step runs as either a picture
 * operation or an effect draw. The fixture wraps the runner's drawAndWait hook so that each draw
 * logs the row, code, slot values and options the settings hold before rendering. It also writes
 * the begin and end hooks into ends. Tests fill rows with Script, run the runner, and then check
 * the logged draws, the pictures, the history and the options left afterwards.
 */
#include "app/script_runner.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct Draw {
  int row;  // the effect list's selected row
  int code;
  std::array<int, kSlotCount> params;
  // The options in force when the draw was asked for.
  bool frame, text, texture;
};

struct ScriptRunnerTest : ::testing::Test {
  Program program;
  ScriptGrid grid;
  ScriptRunner runner{program, grid};
  std::vector<Draw> draws;
  std::string ends;
  Raster start;

  void SetUp() override {
    program.doc.source = test::MakeTestPicture(31, 21);
    program.doc.drawing = program.doc.source;
    start = program.doc.source;
    // The original hook is kept so the wrapper can still render and return its result.
    auto render = runner.hooks.drawAndWait;
    runner.hooks.drawAndWait = [this, render](bool poll) {
      const EffectSettings& s = program.settings;
      draws.push_back({s.selectedRow(), s.EffectIndex, {}, s.AddFrame, s.AddText, s.Texture});
      // The slot values are read after the runner has applied the step's cells to the settings.
      for (int slot = 0; slot < kSlotCount; ++slot) draws.back().params[slot] = s.param(slot);
      return render(poll);
    };
    runner.hooks.beginRun = [this] { ends += "begin "; };
    runner.hooks.endRun = [this](bool complete) { ends += complete ? "end" : "early end"; };
  }

  // One step per row from row 1: the action code, then the value cells.
  void Script(std::initializer_list<std::vector<std::string>> rows) {
    // Scripts start at row 1; the bad-number test instead writes a single step at row 2.
    int row = 1;
    for (const auto& cells : rows) {
      grid.setCell(kActionColumn, row, cells[0]);
      for (std::size_t i = 1; i < cells.size(); ++i) grid.setCell(int(i), row, cells[i]);
      ++row;
    }
  }
};

TEST_F(ScriptRunnerTest, OperationRowsRunWithoutAnyWait) {
  Script({{"105"}, {"101", "20", "10"}, {"110"}, {"107"}});
  EXPECT_TRUE(runner.run());
  // None of these action codes draws, so the hook is never called.
  EXPECT_TRUE(draws.empty());
  // Swapped: the resized source went to the drawing; the store came back to the source.
  EXPECT_EQ(program.doc.drawing.width(), 20);
  EXPECT_EQ(program.doc.source, start);
  EXPECT_EQ(ends, "begin end");
}

TEST_F(ScriptRunnerTest, EmptyScriptPutsTheSourceCopyBackAndRecordsIt) {
  int position = program.history.HistoryPosition();
  EXPECT_TRUE(runner.run());
  EXPECT_EQ(program.doc.source, start);
  // An empty script records one entry and still calls the begin and end hooks.
  EXPECT_EQ(program.history.HistoryPosition(), position + 1);
  EXPECT_EQ(ends, "begin end");
  EXPECT_FALSE(runner.running());
}

TEST_F(ScriptRunnerTest, FrameIsSuspendedAndAppliedOnceToTheFinalResult) {
  program.settings.AddFrame = true;
  Script({{"1"}, {"0"}});
  ASSERT_TRUE(runner.run());
  // Both effect steps draw with the frame off. A third, finishing draw on row 32 applies the frame
  // once, and AddFrame is on again afterwards.
  ASSERT_EQ(draws.size(), 3u);
  EXPECT_FALSE(draws[0].frame);
  EXPECT_FALSE(draws[1].frame);
  EXPECT_TRUE(draws[2].frame);
  EXPECT_EQ(draws[2].row, 32);
  EXPECT_TRUE(program.settings.AddFrame);
  EXPECT_EQ(program.doc.source, start);
  EXPECT_NE(program.doc.drawing, start);
}

TEST_F(ScriptRunnerTest, CodesOutsideTheTable) {
  program.settings.Texture = true;
  // Texture is on, so the test can show it off for the out-of-table draws and back on for the
  // finishing draw.
  Script({{"50"}, {"150"}, {"-3"}});
  ASSERT_TRUE(runner.run());
  // 50 and -3 run the frame-only row with the options off; 150 is skipped; then the finishing.
  ASSERT_EQ(draws.size(), 3u);
  for (const Draw& d : draws) EXPECT_EQ(d.row, 32);
  EXPECT_FALSE(draws[0].texture);
  EXPECT_FALSE(draws[1].texture);
  EXPECT_TRUE(draws[2].texture);
}

TEST_F(ScriptRunnerTest, EmptyCellsKeepStoredValuesAndSlidersClamp) {
  EffectSettings& s = program.settings;
  s.EffectParams[3] = {11, 22, 33, 44, 55};
  // Column i fills slot i - 1. Empty cells keep the stored 11, 33 and 55, 300 is clamped to slot
  // 1's maximum and -20 to slot 3's minimum.
  Script({{"3", "", "300", "", "-20", ""}});
  ASSERT_TRUE(runner.run());
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].code, 3);
  EXPECT_EQ(draws[0].row, EffectSettings::RowOfCode(3));
  EXPECT_EQ(draws[0].params, (std::array<int, kSlotCount>{11, s.range(1).max, 33, s.range(3).min, 55}));
}

TEST_F(ScriptRunnerTest, RestoreSourceGivesBackTheRunsStartingSource) {
  Script({{"101", "20", "10"}, {"105"}, {"101", "12", "8"}, {"111"}, {"108"}});
  ASSERT_TRUE(runner.run());
  // After the run the stored image is the first 20-wide resize, the drawing is 20 wide, and the
  // source is back to the starting one.
  ASSERT_TRUE(runner.StoredImage);
  EXPECT_EQ(runner.StoredImage->width(), 20);
  EXPECT_EQ(program.doc.drawing.width(), 20);
  EXPECT_EQ(program.doc.source, start);
}

TEST_F(ScriptRunnerTest, AbortEndsTheRunWhereItStands) {
  program.settings.AddFrame = true;
  program.settings.AddText = true;
  // A hook that returns false acts as an abort. The run stops after the first draw, returns false
  // and leaves the 20-wide resized source, but the options come back.
  runner.hooks.drawAndWait = [this](bool) {
    draws.push_back({});
    return false;
  };
  Script({{"101", "20", "10"}, {"1"}, {"0"}});
  EXPECT_FALSE(runner.run());
  EXPECT_EQ(draws.size(), 1u);
  EXPECT_EQ(program.doc.source.width(), 20) << "the source is not restored";
  EXPECT_TRUE(program.settings.AddFrame);
  EXPECT_TRUE(program.settings.AddText);
  EXPECT_EQ(ends, "begin early end");
  EXPECT_FALSE(runner.running());
}

TEST_F(ScriptRunnerTest, BadNumberRaisesAfterGivingTheOptionsBack) {
  program.settings.AddFrame = true;
  struct Case {
    std::vector<std::string> cells;
    std::string message;
  } cases[] = {
      {{"x1"}, "Row 2 of the script: \"x1\" is not a valid integer value"},
      {{"101", "20", "ten"}, "Row 2 of the script: \"ten\" is not"},
      {{"2", "5x"}, "Row 2 of the script: \"5x\" is not"},
      {{"3", std::string(100000, '7') + "\x01"},
       "Row 2 of the script: \"" + std::string(40, '7') + "...\" is not"},
  };
  for (const Case& c : cases) {
    const std::vector<std::string>& cells = c.cells;
    ends.clear();
    // Clearing the grid makes each case run as the only step.
    grid.newScript();
    grid.setCell(kActionColumn, 2, cells[0]);
    for (std::size_t i = 1; i < cells.size(); ++i) grid.setCell(int(i), 2, cells[i]);
    try {
      runner.run();
      ADD_FAILURE() << cells[0];
    } catch (const PlatformError& e) {
      EXPECT_EQ(e.kind(), ErrorKind::Convert);
      EXPECT_TRUE(std::string(e.what()).starts_with(c.message)) << e.what();
    }
    EXPECT_TRUE(program.settings.AddFrame);
    EXPECT_EQ(ends, "begin early end");
  }
}

TEST_F(ScriptRunnerTest, PictureOperations) {
  int previewX = -1;
  runner.hooks.setPreviewOrigin = [&](int x, int) { previewX = x; };
  int position = program.history.HistoryPosition();
  // A width of 1 is refused, and taking back an image when none is stored does nothing; neither
  // records an entry.
  runner.resizeleftimage(1, 50);
  runner.Retrieveimage("left");
  EXPECT_EQ(program.doc.source, start);
  EXPECT_EQ(program.history.HistoryPosition(), position) << "neither does anything";

  runner.resizeleftimage(640, 8);
  // A 640-wide source moves the preview origin to x 220, and a 150-wide one moves it to x 0.
  EXPECT_EQ(previewX, 220);
  runner.resizeleftimage(150, 8);
  EXPECT_EQ(previewX, 0);

  runner.Storeimage(start);
  program.doc.drawing = test::MakeTestPicture(5, 5);
  // The side name is matched in any case, so "LEFT" takes back the stored image into the source.
  runner.Retrieveimage("LEFT");
  EXPECT_EQ(program.doc.source, start);
  runner.swapimages();
  EXPECT_EQ(program.doc.drawing, start);
  EXPECT_EQ(program.doc.source.width(), 5);
  // After the swap the result size takes the 31-wide drawing that came from the source.
  EXPECT_EQ(program.doc.ResultWidth, 31);
  runner.resizerightimage(9, 7);
  EXPECT_EQ(program.doc.drawing.width(), 9);
  EXPECT_EQ(program.doc.ResultHeight, 7);

  position = program.history.HistoryPosition();
  // Sizes past the limits throw before anything changes, and no entry is recorded.
  EXPECT_THROW(runner.resizeleftimage(30000, 30000), PlatformError);
  EXPECT_THROW(runner.resizerightimage(2, 15002), PlatformError);
  EXPECT_EQ(program.doc.drawing.width(), 9);
  EXPECT_EQ(program.doc.source.width(), 5);
  EXPECT_EQ(program.history.HistoryPosition(), position);
}

TEST_F(ScriptRunnerTest, RotationsGoToTheMainWindowsCommands) {
  std::vector<int> turns;
  runner.hooks.rotate = [&](int angle) { turns.push_back(angle); };
  Script({{"103"}, {"104"}});
  runner.run();
  // Code 103 asks the rotate hook for -90 and code 104 for 90.
  EXPECT_EQ(turns, (std::vector<int>{-90, 90}));
}

}  // namespace
}  // namespace ol
