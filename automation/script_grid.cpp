/*
 * Holds the script as columns of strings with a current row, which the step-writing methods fill
 * and then move past. Each of them goes through writeStep, which empties the row and puts the
 * label in column 0 and the action code in the hidden column, and then through advance. Reading
 * numbers goes through StrToInt. ScriptNumber rewords conversion errors to name the row, while
 * actionCode and editValue turn failures into nullopt or false.
 */
#include "automation/script_grid.h"

#include <algorithm>

#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/text_excerpt.h"
#include "raster/effect_settings.h"

namespace ol {

int ScriptNumber(const std::string& text, int row) {
  try {
    return StrToInt(text);
  } catch (const PlatformError& e) {
    // Only conversion errors are reworded; any other error passes on unchanged.
    if (e.kind() != ErrorKind::Convert) throw;
    throw PlatformError(ErrorKind::Convert, "Row " + std::to_string(row) + " of the script: " +
                                                QuotedExcerpt(text) + " is not a valid integer value");
  }
}

ScriptGrid::ScriptGrid() {
  resize(kScriptColumns, kScriptRows);
  setCell(0, 0, "Action");
  // The value columns 1..5 are headed "1".."5". The hidden action column's header stays empty.
  for (int col = 1; col <= 5; ++col) setCell(col, 0, std::to_string(col));
}

void ScriptGrid::resize(int cols, int rows) {
  cells_.resize(cols);
  // Every column gets the same row count, and rows_ records it for RowCount.
  for (auto& column : cells_) column.resize(rows);
  rows_ = rows;
}

void ScriptGrid::emptyRow(int row) {
  for (auto& column : cells_) column.at(row).clear();
}

void ScriptGrid::copyRow(int from, int to) {
  for (auto& column : cells_) column.at(to) = column.at(from);
}

void ScriptGrid::writeStep(const std::string& label, int code) {
  emptyRow(Row);
  setCell(0, Row, label);
  setCell(kActionColumn, Row, std::to_string(code));
}

void ScriptGrid::advance() {
  // At its limit Row stays where it is, so further adds overwrite that row. With 50 rows, for
  // example, Row stays at 49.
  if (Row < std::min(kLastAddRow, rows_ - 1)) ++Row;
}

void ScriptGrid::addEffect(const std::string& label, const std::array<int, 5>& params, int code) {
  writeStep(label, code);
  // The five parameters fill value columns 1..5 in order.
  for (int slot = 0; slot < 5; ++slot) setCell(slot + 1, Row, std::to_string(params[slot]));
  advance();
}

void ScriptGrid::writeOperation(const std::string& label, int code) {
  writeStep(label, code);
  advance();
}

void ScriptGrid::writeResize(const std::string& label, int code, int width, int height) {
  writeStep(label, code);
  setCell(1, Row, std::to_string(width));
  setCell(2, Row, std::to_string(height));
  advance();
}

void ScriptGrid::deleteLine() {
  // Rows below Row move up one, and the last row is emptied. Row itself does not move.
  for (int row = Row; row < rows_ - 1; ++row) copyRow(row + 1, row);
  emptyRow(rows_ - 1);
}

void ScriptGrid::insertLine() {
  resize(ColCount(), rows_ + 1);
  // The grid grows by one row, and the rows from Row down shift one lower, leaving Row empty.
  for (int row = rows_ - 1; row > Row; --row) copyRow(row - 1, row);
  emptyRow(Row);
}

void ScriptGrid::newScript() {
  // Row 0, the header, is kept.
  for (int row = 1; row < rows_; ++row) emptyRow(row);
  Row = 1;
}

std::optional<int> ScriptGrid::actionCode(int row) const {
  try {
    // An empty or non-numeric action cell gives nullopt.
    return StrToInt(cell(kActionColumn, row));
  } catch (const PlatformError&) {
    return std::nullopt;
  }
}

bool ScriptGrid::editValue(int col, int row, const std::string& typed) {
  try {
    StrToInt(typed);
  } catch (const PlatformError&) {
    return false;
  }
  // On a row whose action code is not a whole number, the cell is emptied. The call still returns
  // true, because the typed text itself was a valid number.
  setCell(col, row, actionCode(row) ? typed : std::string());
  return true;
}

std::optional<int> ParameterRowOfStep(int code, int currentRow) {
  // Effect codes map to their row in the effect list.
  if (code >= 0 && code < kEffectCount) return EffectSettings::RowOfCode(code);
  if (code >= kFirstOperationCode) return std::nullopt;
  // Codes that are neither effects nor operations, such as negative ones, keep the current row.
  return currentRow;
}

std::string WithoutHotKey(const std::string& caption) {
  std::string out;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    // An "&" followed by another character is dropped and that character kept, so "&&" gives "&".
    // A trailing "&" stays.
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    out += caption[i];
  }
  return out;
}

}  // namespace ol
