#pragma once
// The 21 interface languages: their fixed names (as the settings file keeps
// them), their tables and their menu captions, and the choice of one from
// the user's locale.
#include <array>
#include <string>

#include "i18n/language_table.h"

namespace ol {

struct Language {
  const char* name;     // "English", ..., "Arab"
  const char* table;    // resources/lang/<table>.txt
  const char* caption;  // the language menu's item, the same in every language
};

inline constexpr int kLanguageCount = 21;
// In the order in which a saved name is looked up.
extern const std::array<Language, kLanguageCount> kLanguages;

// The language of that exact name (case-sensitive), or nullptr.
const Language* FindLanguage(const std::string& name);

// The language name for a platform locale identifier; "English" for any
// identifier not listed.
std::string LanguageFromLcid(int lcid);
// The locale identifier of a POSIX locale name such as "fr_CA.UTF-8" or
// "sr_RS@latin"; 0x0409 (English, United States) for names it does not know.
int LcidOfLocale(const std::string& posixLocale);
// The user's locale as the environment names it (LC_ALL, LC_MESSAGES, LANG).
std::string UserLocaleName();

}  // namespace ol
