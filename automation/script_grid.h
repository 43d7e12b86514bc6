#pragma once
// The script: a grid of strings whose hidden last column holds each step's
// action code, with the script window's editing commands. Owned by the
// script window in the running program.
#include <array>
#include <optional>
#include <string>
#include <vector>

namespace ol {

constexpr int kScriptColumns = 7;
constexpr int kScriptRows = 50;
constexpr int kActionColumn = 6;
constexpr int kLastAddRow = 49;

// ScriptAction codes beyond the effect codes 0..26.
enum ScriptAction : int {
  kResizeSourceStep = 101,
  kAutomaticContrastStep = 102,
  kRotateLeftStep = 103,
  kRotateRightStep = 104,
  kStoreLeftStep = 105,
  kStoreRightStep = 106,
  kRetrieveLeftStep = 107,
  kRetrieveRightStep = 108,
  kResizeDrawingStep = 109,
  kSwapStep = 110,
  kRestoreSourceStep = 111,
};
constexpr int kFirstOperationCode = 100;

// The whole number of a script value, a cell's or one typed for a row;
// otherwise the conversion error names the row and quotes a short excerpt.
int ScriptNumber(const std::string& text, int row);

class ScriptGrid {
 public:
  // 7 x 50 with the header row "Action", "1" .. "5".
  ScriptGrid();

  int ColCount() const { return int(cells_.size()); }
  int RowCount() const { return rows_; }
  const std::string& cell(int col, int row) const { return cells_.at(col).at(row); }
  void setCell(int col, int row, const std::string& text) { cells_.at(col).at(row) = text; }
  // A row is a step when its action cell is not empty.
  bool isStep(int row) const { return !cell(kActionColumn, row).empty(); }

  // The current row, 1 after creation.
  int Row = 1;

  // Each writes a step into the current row and moves down one row, up to
  // row 49 or the last row, so that the next step goes under it.
  void addEffect(const std::string& label, const std::array<int, 5>& params, int code);
  void writeOperation(const std::string& label, int code);
  void writeResize(const std::string& label, int code, int width, int height);
  void deleteLine();
  void insertLine();
  // Empties every row but the header; the row count stays.
  void newScript();

  // A value typed into a value cell. Not a whole number: refused, false.
  // A row without a whole-number action code: the cell is emptied.
  bool editValue(int col, int row, const std::string& typed);
  // The action code of a row, when it is a whole number.
  std::optional<int> actionCode(int row) const;
  // A cell's whole number; otherwise the error of ScriptNumber.
  int number(int col, int row) const { return ScriptNumber(cell(col, row), row); }

  // Resizes to cols x rows, keeping the cells that remain; new cells empty.
  void resize(int cols, int rows);

 private:
  void writeStep(const std::string& label, int code);
  void advance();
  void emptyRow(int row);
  void copyRow(int from, int to);

  std::vector<std::vector<std::string>> cells_;  // [column][row]
  int rows_ = 0;
};

// The effect-list row that editing a step's value shows in the
// drawing-parameters window: the effect's row for 0..26, the current row for
// other codes below 100; none for operations.
std::optional<int> ParameterRowOfStep(int code, int currentRow);

// A menu caption without its hot-key marker: "&Swap" gives "Swap", "&&" one "&".
std::string WithoutHotKey(const std::string& caption);

}  // namespace ol
