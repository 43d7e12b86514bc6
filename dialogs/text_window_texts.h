#pragma once
// The text window's texts in a language.
#include <array>
#include <string>

#include "i18n/language_table.h"

namespace ol {

struct TextWindowTexts {
  std::string caption, enterText, font, colour, shadow, ok, cancel;
  std::array<std::string, 10> positions;
};

TextWindowTexts TextWindowTextsFrom(const LanguageTable& table);

}  // namespace ol
