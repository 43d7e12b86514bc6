#pragma once
// The 33 rows of the effect list in a language, headers included; rows
// without a line of their own are derived from a neighbour's text.
#include <array>
#include <string>

#include "i18n/language_table.h"
#include "raster/effect_settings.h"

namespace ol {

std::array<std::string, kEffectRows> EffectListItems(const LanguageTable& table);

// An effect's name as a row of `from`, given as that row of `to`; any other text unchanged.
std::string RowInOtherLanguage(const std::string& name, const LanguageTable& from, const LanguageTable& to);

}  // namespace ol
