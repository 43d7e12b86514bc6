#pragma once
// The user-interface texts of one language: line n holds text n. Tables are
// embedded in the executable; blanks at the end of a line belong to its text.
#include <string>
#include <string_view>
#include <vector>

namespace ol {

constexpr int kLanguageLines = 233;

class LanguageTable {
 public:
  explicit LanguageTable(std::vector<std::string> lines) : lines_(std::move(lines)) {}
  // Line n's text; a line the table lacks reads as empty.
  const std::string& line(int n) const;
  int size() const { return static_cast<int>(lines_.size()); }

 private:
  std::vector<std::string> lines_;
};

// One text per line, lines ended by LF.
LanguageTable ParseLanguageTable(std::string_view text);

const LanguageTable& EnglishTable();
// The embedded table of resources/lang/<stem>.txt; English for an unknown stem.
const LanguageTable& EmbeddedTable(std::string_view stem);

}  // namespace ol
