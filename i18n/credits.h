#pragma once
// The credits window's lines: one per translation of the user interface, top
// to bottom, each the current language's name of that translation followed
// by its translator, who is named alike in every language.
#include <string>
#include <vector>

#include "i18n/language_table.h"

namespace ol {

struct CreditLine {
  std::string label;  // the window's label name, "Label1" ... "Label19"
  int y = 0;
  std::string text;
  std::string page;        // the translator's web page; empty for none
  bool showsLink = false;  // hand cursor and the page as hint
};

std::vector<CreditLine> CreditLines(const LanguageTable& texts);

}  // namespace ol
