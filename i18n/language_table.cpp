/*
 * Embeds each language's text file in the executable's read-only data, exposes it as a view
 * between a start and an end symbol, and parses a table from it on first request. EmbeddedTable
 * keeps parsed tables in a cache keyed by stem, so each table is split into lines at most once and
 * later calls return the same LanguageTable.
 */
#include "i18n/language_table.h"

#include <cstdint>
#include <map>
#include <string>

#include "platform/text_lines.h"

// OL_LANGUAGE_DIR is resources/lang of the source tree; the build checks
// every table's line count before it is embedded.
#define OL_INCLUDE_TABLE(name)                                                     \
  asm(".section .rodata\n"                                                         \
      ".global ol_language_" #name "\nol_language_" #name                          \
      ":\n"                                                                        \
      ".incbin \"" OL_LANGUAGE_DIR "/" #name                                       \
      ".txt\"\n"                                                                   \
      ".global ol_language_" #name "_end\nol_language_" #name "_end:\n.previous"); \
  extern "C" const char ol_language_##name[], ol_language_##name##_end[];
// Each name here must match a file stem and the name used in OL_TABLE_TEXT below; .incbin appends
// no terminating NUL, so the text's length comes only from the end symbol.
OL_INCLUDE_TABLE(english)
OL_INCLUDE_TABLE(polish)
OL_INCLUDE_TABLE(czech)
OL_INCLUDE_TABLE(italian)
OL_INCLUDE_TABLE(german)
OL_INCLUDE_TABLE(french)
OL_INCLUDE_TABLE(dutch)
OL_INCLUDE_TABLE(russian)
OL_INCLUDE_TABLE(finnish)
OL_INCLUDE_TABLE(romanian)
OL_INCLUDE_TABLE(arabic)
OL_INCLUDE_TABLE(spanish)
OL_INCLUDE_TABLE(afrikaans)
OL_INCLUDE_TABLE(swedish)
OL_INCLUDE_TABLE(greek)
OL_INCLUDE_TABLE(latvian)
OL_INCLUDE_TABLE(hungarian)
OL_INCLUDE_TABLE(turkish)
OL_INCLUDE_TABLE(chinese)
OL_INCLUDE_TABLE(serbian)
OL_INCLUDE_TABLE(portuguese)

namespace ol {

const std::string& LanguageTable::line(int n) const {
  static const std::string missing;
  // Negative or past-the-end n returns the static empty string, which outlives the call, so the
  // returned reference never dangles.
  return n >= 0 && n < size() ? lines_[n] : missing;
}

LanguageTable ParseLanguageTable(std::string_view text) { return LanguageTable(SplitLines(text)); }

const LanguageTable& EnglishTable() { return EmbeddedTable("english"); }

const LanguageTable& EmbeddedTable(std::string_view stem) {
#define OL_TABLE_TEXT(name) \
  { #name, std::string_view(ol_language_##name, ol_language_##name##_end - ol_language_##name) }
  static const std::map<std::string, std::string_view, std::less<>> texts = {
      OL_TABLE_TEXT(english),   OL_TABLE_TEXT(polish),   OL_TABLE_TEXT(czech),   OL_TABLE_TEXT(italian),
      OL_TABLE_TEXT(german),    OL_TABLE_TEXT(french),   OL_TABLE_TEXT(dutch),   OL_TABLE_TEXT(russian),
      OL_TABLE_TEXT(finnish),   OL_TABLE_TEXT(romanian), OL_TABLE_TEXT(arabic),  OL_TABLE_TEXT(spanish),
      OL_TABLE_TEXT(afrikaans), OL_TABLE_TEXT(swedish),  OL_TABLE_TEXT(greek),   OL_TABLE_TEXT(latvian),
      OL_TABLE_TEXT(hungarian), OL_TABLE_TEXT(turkish),  OL_TABLE_TEXT(chinese), OL_TABLE_TEXT(serbian),
      OL_TABLE_TEXT(portuguese)};
#undef OL_TABLE_TEXT
  // std::map does not move its elements on insertion, so references returned for earlier stems
  // stay valid after later emplaces; std::less<> lets find take the string_view without building a
  // std::string.
  static std::map<std::string, LanguageTable, std::less<>> parsed;
  if (auto it = parsed.find(stem); it != parsed.end()) return it->second;
  auto text = texts.find(stem);
  // An unknown stem returns EnglishTable(), which calls back here with "english", a listed stem,
  // so the recursion ends after one level.
  if (text == texts.end()) return EnglishTable();
  return parsed.emplace(std::string(stem), ParseLanguageTable(text->second)).first->second;
}

}  // namespace ol
