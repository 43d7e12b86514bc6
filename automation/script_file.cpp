/*
 * Reads and writes script grids as text. FormatScript writes the column count, the row count and
 * every cell column by column, each line ended with CRLF, and ParseScript reads that layout back,
 * failing with one message on anything malformed. LoadStringGrid bounds the file size and parses
 * into a separate grid before replacing the caller's. It wraps any failure with the file's name.
 * SaveStringGrid hands the formatted text to WriteFileBytes as raw bytes.
 */
#include "automation/script_file.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/errors.h"
#include "platform/imageio/imageio.h"
#include "platform/text_excerpt.h"
#include "platform/text_lines.h"

namespace ol {

namespace {

// The count at the start of a line: leading blanks skipped, the rest of the
// line ignored.
int CountOnLine(const std::vector<std::string>& lines, int index, const char* what) {
  // A text with too few lines raises here; for example, a one-line file has no row count.
  if (index >= int(lines.size())) raiseFailure("the " + std::string(what) + " is missing");
  std::string_view s = lines[index];
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // A leading plus sign is skipped here, because from_chars for int refuses it.
  if (s.starts_with('+')) s.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  // Text after the digits is ignored, so "7 columns" reads as 7. A line with no leading number
  // raises with its one-based line number and an excerpt.
  if (ec != std::errc() || end == s.data())
    raiseFailure("line " + std::to_string(index + 1) + " " + QuotedExcerpt(lines[index]) + " is not the " + what);
  return value;
}

}  // namespace

std::string FormatScript(const ScriptGrid& grid) {
  std::string out = std::to_string(grid.ColCount()) + "\r\n" + std::to_string(grid.RowCount()) + "\r\n";
  for (int col = 0; col < grid.ColCount(); ++col)
    for (int row = 0; row < grid.RowCount(); ++row) out += grid.cell(col, row) + "\r\n";
  return out;
}

ScriptGrid ParseScript(const std::string& text) {
  // The line number counts the newlines before the offending byte, and the byte offset is reported
  // one-based.
  if (std::size_t at = FirstNonTextByte(text); at != std::string::npos)
    raiseFailure("line " + std::to_string(std::count(text.begin(), text.begin() + long(at), '\n') + 1) +
                 " holds a byte that is not text (" + QuotedExcerpt(text.substr(at, 1)) + " at byte " +
                 std::to_string(at + 1) + ")");
  std::vector<std::string> lines = SplitLines(text);
  int cols = CountOnLine(lines, 0, "column count");
  if (cols != kScriptColumns)
    raiseFailure("it has " + std::to_string(cols) + " columns instead of " + std::to_string(kScriptColumns));
  int rows = CountOnLine(lines, 1, "row count");
  if (rows < kMinScriptRows || rows > kMaxScriptRows)
    raiseFailure("its row count " + std::to_string(rows) + " is outside " + std::to_string(kMinScriptRows) +
                 ".." + std::to_string(kMaxScriptRows));
  // For example, 7 columns and 50 rows need 2+350=352 lines. Extra lines after them are ignored.
  long needed = 2 + long(cols) * rows;
  if (long(lines.size()) < needed)
    raiseFailure("it ends after " + std::to_string(lines.size()) + " lines; " + std::to_string(needed) +
                 " are needed");
  ScriptGrid grid;
  grid.resize(cols, rows);
  // Cells start on the third line, following the same column-by-column order FormatScript writes.
  int line = 2;
  for (int col = 0; col < cols; ++col)
    for (int row = 0; row < rows; ++row) grid.setCell(col, row, lines[line++]);
  return grid;
}

void LoadStringGrid(ScriptGrid& grid, const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) raiseFileNotFound(path);
  // An empty optional means the file is over the limit; the check that follows reports it.
  std::optional<std::vector<std::uint8_t>> bytes = imageio::ReadFileBytesUpTo(path, kMaxScriptFileBytes);
  try {
    // This check sits inside the try, so the size message is wrapped with the file's name like the
    // parse errors.
    if (!bytes) raiseFailure("it is larger than " + std::to_string(kMaxScriptFileBytes / (1024 * 1024)) + " MiB");
    ScriptGrid loaded = ParseScript(std::string(bytes->begin(), bytes->end()));
    // The current row carries over when the loaded grid has that row, otherwise it becomes 1. For
    // example, Row 40 loading a 10-row script becomes 1.
    loaded.Row = grid.Row < loaded.RowCount() ? grid.Row : 1;
    // The grid is replaced only after a full parse, so a failure leaves it unchanged.
    grid = std::move(loaded);
  } catch (const PlatformError& e) {
    // Only the file name is shown, not the full path. The original message is kept after it.
    raiseFailure("\"" + std::filesystem::path(path).filename().string() +
                 "\" is not a script file: " + e.what() + ". The script was not changed.");
  }
}

void SaveStringGrid(const ScriptGrid& grid, const std::string& path) {
  std::string text = FormatScript(grid);
  imageio::WriteFileBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

}  // namespace ol
