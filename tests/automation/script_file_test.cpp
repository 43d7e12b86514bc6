/*
 * Tests the script file format. FormatScript and SaveStringGrid write a ScriptGrid as CRLF lines:
 * the column count, the row count, then every cell column by column, top to bottom. ParseScript
 * and LoadStringGrid read it back. SampleGrid is both the data to save and the known state that a
 * refused load must leave untouched. The tests cover layout, round trip, lenient count lines,
 * error messages, the size limit and a missing file.
 */
#include "automation/script_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "tests/test_support.h"

namespace ol {
namespace {

std::string ReadAll(const std::string& path) {
  // Binary mode keeps CR bytes, so newline counts match the file.
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

std::string RandomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  std::uint32_t seed = 1969;
  // Each byte is the top 8 bits of a 32-bit state advanced by a wrapping multiply-add, so the same
  // bytes come back on every run.
  for (char& b : bytes) b = char((seed = seed * 134775813u + 1u) >> 24);
  return bytes;
}

ScriptGrid SampleGrid() {
  ScriptGrid grid;
  // The header cell is changed from its default "Action" so a load must restore the saved header,
  // not rebuild it.
  grid.setCell(0, 0, "Aktion");
  grid.addEffect("Pencil sketch", {10, 20, 30, 40, 50}, 0);
  grid.writeResize("Resize left image", kResizeSourceStep, 800, 600);
  return grid;
}

TEST(ScriptFile, StandardGridLayout) {
  std::string text = FormatScript(SampleGrid());
  std::vector<std::string> lines;
  // Only CRLF-terminated lines are collected; text after the last CRLF would not be counted.
  for (std::size_t at = 0, end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2)
    lines.push_back(text.substr(at, end - at));
  // 352 = 2 counts + 7 columns × 50 rows. Column c, row r is at index 2 + 50c + r: column 1, row 1
  // is at 53, and column 6, row 2 (the resize step's action) is at 304.
  ASSERT_EQ(lines.size(), 352u);
  EXPECT_EQ(lines[0], "7");
  EXPECT_EQ(lines[1], "50");
  EXPECT_EQ(lines[2], "Aktion");  // line 3: the header
  EXPECT_EQ(lines[3], "Pencil sketch");
  EXPECT_EQ(lines[52], "1");  // line 53
  EXPECT_EQ(lines[53], "10");
  EXPECT_EQ(lines[302], "");  // line 303: the hidden column's header
  EXPECT_EQ(lines[303], "0");
  EXPECT_EQ(lines[304], "101");
}

TEST(ScriptFile, SaveAndLoadGiveBackEveryCellAndTheRowCount) {
  ScriptGrid saved = SampleGrid();
  // Inserting at row 3 makes 51 rows, and the cell in the new last row must survive the trip.
  saved.Row = 3;
  saved.insertLine();
  saved.setCell(4, 50, "last cell");
  std::string path = test::TempPath("roundtrip.ols");
  SaveStringGrid(saved, path);
  std::string text = ReadAll(path);
  // 2 + 7 × 51 = 359 newlines, one per line.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 + 7 * 51);

  ScriptGrid loaded;
  LoadStringGrid(loaded, path);
  ASSERT_EQ(loaded.RowCount(), 51);
  for (int col = 0; col < kScriptColumns; ++col)
    for (int row = 0; row < 51; ++row)
      EXPECT_EQ(loaded.cell(col, row), saved.cell(col, row)) << col << "," << row;
}

TEST(ScriptFile, CountLinesSkipBlanksAndIgnoreTheRest) {
  // Count lines are read from their leading digits after blanks, so "  7 columns" gives 7. With 2
  // rows, the 14 cells fill column by column: column 0 row 1 is c1 and column 6 row 1 is c13.
  std::string text = "  7 columns\n 2\n";
  for (int i = 0; i < 14; ++i) text += "c" + std::to_string(i) + "\n";
  ScriptGrid grid = ParseScript(text);
  EXPECT_EQ(grid.RowCount(), 2);
  EXPECT_EQ(grid.cell(0, 1), "c1");
  EXPECT_EQ(grid.cell(6, 1), "c13");
}

TEST(ScriptFile, MalformedFilesChangeNothing) {
  // 350 empty lines make one full 7 × 50 body, so only the named defect is wrong in each case.
  std::string cells(7 * 50, '\n');
  struct Case {
    const char* name;
    std::string text;
    const char* message;
  } cases[] = {
      {"empty", "", "column count is missing"},
      {"no row count", "7\n", "row count is missing"},
      {"count not a number", "seven\n50\n" + cells, "is not the column count"},
      {"row count not a number", "7\nx50\n" + cells, "is not the row count"},
      {"wrong column count", "3\n50\n" + cells, "3 columns instead of 7"},
      {"no rows", "7\n0\n", "outside 2..15000"},
      {"header row only", "7\n1\nAction\n1\n2\n3\n4\n5\n\n", "outside 2..15000"},
      {"negative rows", "7\n-4\n", "outside 2..15000"},
      {"huge row count", "7\n99999999\n", "outside 2..15000"},
      {"truncated", "7\n50\n" + cells.substr(10), "352 are needed"},
      {"binary count",
       std::string("\x7F"
                   "ELF\x02\x01\x00\x00\n50\n",
                   12),
       "line 1 holds a byte that is not text (\"\\x7F\" at byte 1). The script"},
      {"control byte in a cell", "7\n50\nAction\nPencil\x1B[2J\n" + cells,
       "line 4 holds a byte that is not text (\"\\x1B\" at byte 19)"},
      {"not UTF-8", "7\n50\nAction\ncaf\xE9\n" + cells,
       "line 4 holds a byte that is not text (\"\\xE9\" at byte 16)"},
      {"random bytes", "7\n50\n" + RandomBytes(100 * 1024), "holds a byte that is not text"},
  };
  std::string path = test::TempPath("bad.ols");
  // Byte positions count from 1 across the whole file. In the control-byte case
  // "7\n50\nAction\nPencil" is 18 bytes, so the escape is the 19th byte and sits on the file's
  // fourth line. The NUL-bearing binary case passes its length, 12, so the NULs are kept.
  for (const Case& c : cases) {
    WriteAll(path, c.text);
    ScriptGrid grid = SampleGrid();
    try {
      LoadStringGrid(grid, path);
      ADD_FAILURE() << c.name << " was accepted";
    } catch (const PlatformError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << c.name << ": " << e.what();
      // Every message must name the file as well as the problem.
      EXPECT_NE(std::string(e.what()).find("bad.ols"), std::string::npos) << c.name;
    }
    // A refused load must leave the SampleGrid it was given exactly as it was.
    EXPECT_EQ(grid.cell(0, 1), "Pencil sketch") << c.name;
    EXPECT_EQ(grid.RowCount(), 50) << c.name;
  }
}

// The longest script the grid allows loads; a 335 MB file (sparse, never
// read) is refused from its size alone.
TEST(ScriptFile, AnOversizedFileIsRefusedUnread) {
  ScriptGrid longest;
  longest.resize(kScriptColumns, kMaxScriptRows);
  // Row 0 is the header, so every row from 1 holds an effect at the largest values used here.
  // Setting Row first makes addEffect write that row.
  for (int row = 1; row < kMaxScriptRows; ++row) {
    longest.Row = row;
    longest.addEffect(std::string(40, 'L'), {1000, 1000, 1000, 1000, 1000}, 26);
  }
  std::string path = test::TempPath("long.ols");
  SaveStringGrid(longest, path);
  ScriptGrid grid;
  LoadStringGrid(grid, path);
  EXPECT_EQ(grid.RowCount(), kMaxScriptRows);

  // The file is extended to 335 MiB without writing data, and the loader must refuse it from its
  // size against the 4 MiB limit.
  std::filesystem::resize_file(path, std::uintmax_t(335) << 20);
  // The grid is reset to SampleGrid so the check below shows the refusal changed nothing.
  grid = SampleGrid();
  try {
    LoadStringGrid(grid, path);
    ADD_FAILURE() << "accepted";
  } catch (const PlatformError& e) {
    EXPECT_STREQ(e.what(), "\"long.ols\" is not a script file: it is larger than 4 MiB. The script was not changed.");
  }
  EXPECT_EQ(grid.cell(0, 1), "Pencil sketch");
}

TEST(ScriptFile, MissingFileRaisesFileNotFound) {
  ScriptGrid grid;
  try {
    LoadStringGrid(grid, test::TempPath("no-such-script.ols"));
    FAIL();
  } catch (const PlatformError& e) {
    // A missing file is reported by its kind, FileNotFound, not as a format error.
    EXPECT_EQ(e.kind(), ErrorKind::FileNotFound);
  }
}

}  // namespace
}  // namespace ol
