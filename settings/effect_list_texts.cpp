/*
 * EffectListItems reads most rows straight from language lines. Rows marked -1 are built
 * afterwards from a neighbouring row's text. RowInOtherLanguage finds a name's position in one
 * language's rows and returns the row at that position in another.
 */
#include "settings/effect_list_texts.h"

#include <algorithm>

namespace ol {

namespace {

// The text without its last character, whatever that is.
std::string Stem(const std::string& text) { return text.empty() ? text : text.substr(0, text.size() - 1); }

}  // namespace

std::array<std::string, kEffectRows> EffectListItems(const LanguageTable& t) {
  std::array<std::string, kEffectRows> rows;
  const int lines[kEffectRows] = {81, 82,  83, 84, 85, -1, -1,  86,  87, -1,  88,  89,  90,  91,  92,  93, 94,
                                  95, 199, 96, 97, 98, 99, 100, 206, -1, 230, 101, 102, 103, 104, 105, 106};
  for (int row = 0; row < kEffectRows; ++row)
    if (lines[row] >= 0) rows[row] = t.line(lines[row]);
  // The last character is swapped for a digit, so a text ending in 3 becomes one ending in 4.
  rows[5] = Stem(t.line(82)) + "4";
  rows[6] = Stem(t.line(82)) + "5";
  rows[9] = Stem(t.line(87)) + "2";
  rows[25] = t.line(206) + " 2";
  // The last row is padded with 53 trailing spaces.
  rows[32] += std::string(53, ' ');
  return rows;
}

std::string RowInOtherLanguage(const std::string& name, const LanguageTable& from, const LanguageTable& to) {
  const auto before = EffectListItems(from);
  const auto it = std::find(before.begin(), before.end(), name);
  // The match is by position. An empty name is returned as it is, even if some row is empty.
  return it == before.end() || name.empty() ? name : EffectListItems(to)[it - before.begin()];
}

}  // namespace ol
