#pragma once
// Script files (".ols"): the column count, the row count, then every cell
// column by column, one line each, CRLF ends. A file is parsed whole before
// the grid changes.
#include <cstddef>
#include <string>

#include "automation/script_grid.h"

namespace ol {

// Row counts outside these are refused as not being a script: the header
// and at least one row for a step.
constexpr int kMinScriptRows = 2;
constexpr int kMaxScriptRows = 15000;
// Larger files are refused unread: 15000 rows of 7 cells at 40 bytes a cell.
constexpr std::size_t kMaxScriptFileBytes = 4 * 1024 * 1024;

std::string FormatScript(const ScriptGrid& grid);
// Raises one message naming what is wrong; nothing is returned half read.
// Control bytes other than tab, LF and CR, and bytes that are not UTF-8,
// are refused: no script text holds them.
ScriptGrid ParseScript(const std::string& text);

// A missing, malformed or oversized file raises a message naming the file,
// and the grid keeps what it had.
void LoadStringGrid(ScriptGrid& grid, const std::string& path);
// Written to a temporary name and renamed, so a failed save keeps the old file.
void SaveStringGrid(const ScriptGrid& grid, const std::string& path);

}  // namespace ol
