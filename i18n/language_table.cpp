#include "i18n/language_table.h"

#include <cstdint>

// OL_LANGUAGE_DIR is resources/lang of the source tree; the build checks
// every table's line count before it is embedded.
#define OL_INCLUDE_TABLE(name)                                                    \
  asm(".section .rodata\n"                                                        \
      ".global ol_language_" #name "\nol_language_" #name ":\n"                   \
      ".incbin \"" OL_LANGUAGE_DIR "/" #name ".txt\"\n"                           \
      ".global ol_language_" #name "_end\nol_language_" #name "_end:\n.previous"); \
  extern "C" const char ol_language_##name[], ol_language_##name##_end[];
OL_INCLUDE_TABLE(english)

namespace ol {

const std::string& LanguageTable::line(int n) const {
  static const std::string missing;
  return n >= 0 && n < size() ? lines_[n] : missing;
}

LanguageTable ParseLanguageTable(std::string_view text) {
  std::vector<std::string> lines;
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    lines.emplace_back(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  return LanguageTable(std::move(lines));
}

const LanguageTable& EnglishTable() {
  static const LanguageTable table =
      ParseLanguageTable(std::string_view(ol_language_english, ol_language_english_end - ol_language_english));
  return table;
}

}  // namespace ol
