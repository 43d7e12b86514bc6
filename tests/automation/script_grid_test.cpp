/*
 * Tests ScriptGrid editing. The grid has 7 columns and 50 rows, row 0 is the header, and Row is a
 * cursor where addEffect, writeOperation and writeResize write before moving down, never past the
 * last row. insertLine, deleteLine, newScript, editValue and two free helpers are checked against
 * grids whose rows are easy to trace.
 */
#include "automation/script_grid.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

// Marks every row of column 0 with its number, so moves are visible.
ScriptGrid NumberedGrid() {
  ScriptGrid grid;
  for (int row = 1; row < grid.RowCount(); ++row) {
    grid.setCell(0, row, "r" + std::to_string(row));
    // The action column is filled too, so every numbered row counts as a step and an inserted
    // blank row does not.
    grid.setCell(kActionColumn, row, std::to_string(row));
  }
  return grid;
}

TEST(ScriptGrid, CreatedWithHeaderRowOnly) {
  ScriptGrid grid;
  EXPECT_EQ(grid.ColCount(), 7);
  EXPECT_EQ(grid.RowCount(), 50);
  EXPECT_EQ(grid.cell(0, 0), "Action");
  EXPECT_EQ(grid.cell(5, 0), "5");
  // The header row is never a step, and the cursor starts on the first row below it.
  EXPECT_FALSE(grid.isStep(0));
  EXPECT_EQ(grid.Row, 1);
}

// 49 effects fill rows 1 to 49 and the cursor stays on 49, so a fiftieth effect overwrites that
// row: its name, its fifth value in column 5 and its action.
TEST(ScriptGrid, AddingEffectsAdvancesUpToRow49ThenOverwrites) {
  ScriptGrid grid;
  for (int i = 1; i <= 49; ++i) grid.addEffect("e" + std::to_string(i), {i, 2, 3, 4, 5}, i % 27);
  EXPECT_EQ(grid.Row, 49);
  EXPECT_EQ(grid.cell(0, 1), "e1");
  EXPECT_EQ(grid.cell(0, 48), "e48");
  EXPECT_EQ(grid.cell(0, 49), "e49");
  grid.addEffect("last", {7, 8, 9, 10, 11}, 3);
  EXPECT_EQ(grid.Row, 49);
  EXPECT_EQ(grid.cell(0, 49), "last");
  EXPECT_EQ(grid.cell(5, 49), "11");
  EXPECT_EQ(grid.cell(kActionColumn, 49), "3");
}

// Every kind of step goes under the one before, so none is overwritten.
TEST(ScriptGrid, EveryStepMovesDownOneRow) {
  ScriptGrid grid;
  grid.addEffect("Pencil", {1, 2, 3, 4, 5}, 0);
  grid.writeOperation("Swap left and right images", kSwapStep);
  grid.writeResize("Resize left image", kResizeSourceStep, 640, 480);
  grid.addEffect("Cartoon", {1, 2, 3, 4, 5}, 17);
  EXPECT_EQ(grid.Row, 5);
  EXPECT_EQ(grid.cell(kActionColumn, 1), "0");
  EXPECT_EQ(grid.cell(kActionColumn, 2), "110");
  EXPECT_EQ(grid.cell(1, 2), "");
  EXPECT_EQ(grid.cell(1, 3), "640");
  EXPECT_EQ(grid.cell(2, 3), "480");
  EXPECT_EQ(grid.cell(3, 3), "");
  EXPECT_EQ(grid.cell(kActionColumn, 3), "101");
  EXPECT_EQ(grid.cell(kActionColumn, 4), "17");

  // An effect written back on the swap row fills the value column the swap left blank.
  grid.Row = 2;
  grid.addEffect("Pencil", {1, 2, 3, 4, 5}, 0);
  EXPECT_EQ(grid.cell(1, 2), "1") << "an effect written over an operation row";
}

// A grid shorter than 50 rows (from a file) stops at its last row.
TEST(ScriptGrid, AShortGridStopsAtItsLastRow) {
  ScriptGrid grid;
  // Three rows leave only rows 1 and 2 for steps, so the cursor stops at 2 after four writes.
  grid.resize(kScriptColumns, 3);
  for (int i = 0; i < 4; ++i) grid.writeOperation("Swap left and right images", kSwapStep);
  EXPECT_EQ(grid.Row, 2);
  EXPECT_TRUE(grid.isStep(1));
  EXPECT_TRUE(grid.isStep(2));
}

// A blank row goes in at the cursor, rows 3 to 49 move down one and the grid grows to 51 rows.
TEST(ScriptGrid, InsertLineOnRow3MovesTheRestDown) {
  ScriptGrid grid = NumberedGrid();
  grid.Row = 3;
  grid.insertLine();
  EXPECT_EQ(grid.RowCount(), 51);
  EXPECT_EQ(grid.cell(0, 2), "r2");
  EXPECT_FALSE(grid.isStep(3));
  EXPECT_EQ(grid.cell(0, 3), "");
  EXPECT_EQ(grid.cell(0, 4), "r3");
  EXPECT_EQ(grid.cell(0, 50), "r49");
}

// Deleting keeps 50 rows: deleting the last row blanks it, and deleting row 1 moves the rest up
// and blanks row 49, leaving the header alone.
TEST(ScriptGrid, DeleteLine) {
  ScriptGrid grid = NumberedGrid();
  grid.Row = 49;
  grid.deleteLine();
  EXPECT_EQ(grid.cell(0, 48), "r48");
  EXPECT_FALSE(grid.isStep(49));

  grid = NumberedGrid();
  grid.Row = 1;
  grid.deleteLine();
  EXPECT_EQ(grid.RowCount(), 50);
  EXPECT_EQ(grid.cell(0, 1), "r2");
  EXPECT_EQ(grid.cell(0, 48), "r49");
  EXPECT_EQ(grid.cell(0, 49), "");
  EXPECT_EQ(grid.cell(0, 0), "Action");
}

// newScript blanks every row below the header and puts the cursor back on 1, but keeps the 52 rows
// made by the two inserts.
TEST(ScriptGrid, NewScriptAfterInsertKeepsRowCountAndHeader) {
  ScriptGrid grid = NumberedGrid();
  grid.Row = 5;
  grid.insertLine();
  grid.insertLine();
  grid.newScript();
  EXPECT_EQ(grid.RowCount(), 52);
  EXPECT_EQ(grid.Row, 1);
  EXPECT_EQ(grid.cell(0, 0), "Action");
  for (int row = 1; row < grid.RowCount(); ++row)
    for (int col = 0; col < kScriptColumns; ++col) EXPECT_EQ(grid.cell(col, row), "") << col << "," << row;
}

TEST(ScriptGrid, EditingValueCells) {
  ScriptGrid grid;
  grid.writeResize("Resize left image", kResizeSourceStep, 640, 480);
  // A number is stored in just that cell and returns true. "4x" returns false and leaves 480. On
  // an empty row the call returns true yet stores nothing.
  EXPECT_TRUE(grid.editValue(1, 1, "320"));
  EXPECT_EQ(grid.cell(1, 1), "320");
  EXPECT_EQ(grid.cell(2, 1), "480");
  EXPECT_FALSE(grid.editValue(2, 1, "4x"));
  EXPECT_EQ(grid.cell(2, 1), "480");
  EXPECT_TRUE(grid.editValue(3, 2, "12")) << "an empty row takes no value";
  EXPECT_EQ(grid.cell(3, 2), "");
}

// Index 0 gives row 1 and 26 gives 26. Both 50 and -2 give the second argument, and the resize
// step has no parameter row.
TEST(ScriptGrid, ParameterRowShownForAStep) {
  EXPECT_EQ(ParameterRowOfStep(0, 7), 1);
  EXPECT_EQ(ParameterRowOfStep(26, 7), 26);
  EXPECT_EQ(ParameterRowOfStep(50, 7), 7);
  EXPECT_EQ(ParameterRowOfStep(-2, 7), 7);
  EXPECT_EQ(ParameterRowOfStep(kResizeSourceStep, 7), std::nullopt);
}

TEST(ScriptGrid, HotKeyMarkerRemoved) {
  // A single '&' is dropped and "&&" becomes one '&'.
  EXPECT_EQ(WithoutHotKey("&Swap left and right"), "Swap left and right");
  EXPECT_EQ(WithoutHotKey("Text && frame"), "Text & frame");
  EXPECT_EQ(WithoutHotKey("Plain"), "Plain");
}

}  // namespace
}  // namespace ol
