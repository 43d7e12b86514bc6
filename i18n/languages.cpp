/*
 * Lists the 21 interface languages and maps the user's environment to one of them: UserLocaleName
 * reads a POSIX locale name, LcidOfLocale turns it into a numeric locale identifier, and
 * LanguageFromLcid picks the language name, with English as the result of every failed step. Each
 * name LanguageFromLcid can return is the name field of a kLanguages entry, so FindLanguage
 * accepts it.
 */
#include "i18n/languages.h"

#include <cstdlib>
#include <map>
#include <utility>
#include <vector>

namespace ol {

const std::array<Language, kLanguageCount> kLanguages = {{
    {"English", "english", "&English"},
    {"Polish", "polish", "&Polski"},
    {"Czech", "czech", "&Český"},
    {"Italian", "italian", "&Italiano"},
    {"German", "german", "&Deutsch"},
    {"French", "french", "&Français"},
    {"Dutch", "dutch", "&Nederlands "},
    {"Russian", "russian", "&Русский"},
    {"Finnish", "finnish", "&Suomen"},
    {"Romanian", "romanian", "Română"},
    {"Arab", "arabic", "العربية"},
    {"Spanish", "spanish", "Español"},
    {"Afrikaans", "afrikaans", "&Afrikaans"},
    {"Swedish", "swedish", "Svenska"},
    {"Greek", "greek", "Ελληνικά"},
    {"Latvian", "latvian", "&Latviešu valoda"},
    {"Hungarian", "hungarian", "&Magyar"},
    {"Turkish", "turkish", "&Türkçe"},
    {"Chinese", "chinese", "中文"},
    {"Serbian", "serbian", "Serbian"},
    {"Portuguese", "portuguese", "Português"},
}};

const Language* FindLanguage(const std::string& name) {
  // A linear scan with exact, case-sensitive comparison; the returned pointer refers to the static
  // array, so it stays valid for the whole run.
  for (const Language& language : kLanguages)
    if (name == language.name) return &language;
  return nullptr;
}

std::string LanguageFromLcid(int lcid) {
  static const std::vector<std::pair<const char*, std::vector<int>>> kLcids = {
      {"French", {0x040C, 0x080C, 0x0C0C, 0x100C, 0x140C}},
      {"German", {0x0407, 0x0C07, 0x1407, 0x1007, 0x0807}},
      {"Italian", {0x0410, 0x0810}},
      {"Czech", {0x0405}},
      {"Polish", {0x0415}},
      {"Dutch", {0x0413, 0x0813}},
      {"Finnish", {0x040B}},
      {"Russian", {0x0419, 0x0819}},
      {"Romanian", {0x0418, 0x0818}},
      {"Arab",
       {0x0401, 0x1401, 0x3C01, 0x0C01, 0x0801, 0x2C01, 0x3401, 0x3001, 0x1001, 0x1801, 0x2001, 0x4001,
        0x2801, 0x1C01, 0x3801, 0x2401}},
      {"Spanish", {0x0C0A, 0x040A, 0x2C0A, 0x400A, 0x340A, 0x240A, 0x140A, 0x1C0A, 0x300A, 0x440A, 0x100A,
                   0x480A, 0x580A, 0x080A, 0x4C0A, 0x180A, 0x3C0A, 0x280A, 0x500A, 0x540A, 0x380A, 0x200A}},
      {"Afrikaans", {0x0436}},
      {"Swedish", {0x041D, 0x081D}},
      {"Greek", {0x0408}},
      {"Latvian", {0x0426}},
      {"Hungarian", {0x040E}},
      {"Turkish", {0x041F}},
      {"Chinese", {0x0804, 0x0404}},
      {"Serbian", {0x081A, 0x0C1A}},
      {"Portuguese", {0x0416, 0x0816}},
  };
  // Scans in the listed order and returns the first match; no identifier appears under two
  // languages. Identifiers that LcidOfLocale knows but that are absent here fall through to
  // English, for example zh_HK's 0x0C04, fr_MC's 0x180C and ja_JP's 0x0411.
  for (const auto& [name, ids] : kLcids)
    for (int id : ids)
      if (id == lcid) return name;
  return "English";
}

int LcidOfLocale(const std::string& posixLocale) {
  static const std::map<std::string, int> kIds = {
      {"en_US", 0x0409}, {"en_GB", 0x0809},       {"ja_JP", 0x0411}, {"fr_FR", 0x040C}, {"fr_BE", 0x080C},
      {"fr_CA", 0x0C0C}, {"fr_CH", 0x100C},       {"fr_LU", 0x140C}, {"fr_MC", 0x180C}, {"de_DE", 0x0407},
      {"de_AT", 0x0C07}, {"de_LI", 0x1407},       {"de_LU", 0x1007}, {"de_CH", 0x0807}, {"it_IT", 0x0410},
      {"it_CH", 0x0810}, {"cs_CZ", 0x0405},       {"pl_PL", 0x0415}, {"nl_NL", 0x0413}, {"nl_BE", 0x0813},
      {"fi_FI", 0x040B}, {"ru_RU", 0x0419},       {"ru_MD", 0x0819}, {"ro_RO", 0x0418}, {"ro_MD", 0x0818},
      {"ar_SA", 0x0401}, {"ar_DZ", 0x1401},       {"ar_BH", 0x3C01}, {"ar_EG", 0x0C01}, {"ar_IQ", 0x0801},
      {"ar_JO", 0x2C01}, {"ar_KW", 0x3401},       {"ar_LB", 0x3001}, {"ar_LY", 0x1001}, {"ar_MA", 0x1801},
      {"ar_OM", 0x2001}, {"ar_QA", 0x4001},       {"ar_SY", 0x2801}, {"ar_TN", 0x1C01}, {"ar_AE", 0x3801},
      {"ar_YE", 0x2401}, {"es_ES", 0x0C0A},       {"es_AR", 0x2C0A}, {"es_BO", 0x400A}, {"es_CL", 0x340A},
      {"es_CO", 0x240A}, {"es_CR", 0x140A},       {"es_DO", 0x1C0A}, {"es_EC", 0x300A}, {"es_SV", 0x440A},
      {"es_GT", 0x100A}, {"es_HN", 0x480A},       {"es_MX", 0x080A}, {"es_NI", 0x4C0A}, {"es_PA", 0x180A},
      {"es_PY", 0x3C0A}, {"es_PE", 0x280A},       {"es_PR", 0x500A}, {"es_US", 0x540A}, {"es_UY", 0x380A},
      {"es_VE", 0x200A}, {"af_ZA", 0x0436},       {"sv_SE", 0x041D}, {"sv_FI", 0x081D}, {"el_GR", 0x0408},
      {"lv_LV", 0x0426}, {"hu_HU", 0x040E},       {"tr_TR", 0x041F}, {"zh_CN", 0x0804}, {"zh_TW", 0x0404},
      {"zh_HK", 0x0C04}, {"sr_RS@latin", 0x081A}, {"sr_RS", 0x0C1A}, {"pt_BR", 0x0416}, {"pt_PT", 0x0816},
  };
  // "fr_CA.UTF-8@euro" -> "fr_CA" and its modifier.
  std::string name = posixLocale;
  std::string modifier;
  // The modifier is split off before the codeset because erasing from the first '.' of
  // "sr_RS.UTF-8@latin" would also drop "@latin".
  if (size_t at = name.find('@'); at != std::string::npos) {
    modifier = name.substr(at);
    name.erase(at);
  }
  if (size_t dot = name.find('.'); dot != std::string::npos) name.erase(dot);
  // Tries the name with its modifier first, then without: "sr_RS.UTF-8@latin" gives "sr_RS@latin"
  // and 0x081A, while "de_DE@euro" misses and falls back to "de_DE", 0x0407.
  if (auto it = kIds.find(name + modifier); it != kIds.end()) return it->second;
  if (auto it = kIds.find(name); it != kIds.end()) return it->second;
  // Anything else, such as "C", "POSIX", "fr" without a territory or an empty string, gives
  // 0x0409.
  return 0x0409;
}

std::string UserLocaleName() {
  // Follows the POSIX precedence, skipping variables that are unset or empty; the value is copied
  // into the returned string.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    if (const char* value = std::getenv(variable); value && *value) return value;
  // "C" is the POSIX default locale when none is set, and LcidOfLocale maps it to 0x0409, hence
  // English.
  return "C";
}

}  // namespace ol
