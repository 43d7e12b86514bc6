/*
 * Checks the mapping from Windows locale identifiers to language names and from POSIX locale names
 * to identifiers. It also checks the exact lookup of saved language names and the line layout that
 * every embedded table keeps.
 */
#include "i18n/languages.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

TEST(Languages, TheLocaleChoosesALanguageOnlyForTheIdentifiersListed) {
  struct Case {
    int lcid;
    const char* name;
  } cases[] = {
      {1036, "French"},    {2057, "English"},   {1041, "English"},   {1046, "Portuguese"}, {0x2C01, "Arab"},
      {0x580A, "Spanish"}, {0x180C, "English"}, {0x0C1A, "Serbian"}, {0x0C04, "English"},
  };
  // Identifiers not listed, such as 1041 and 0x0C04, give English.
  for (const Case& c : cases) EXPECT_EQ(LanguageFromLcid(c.lcid), c.name) << c.lcid;
}

TEST(Languages, PosixLocaleNamesGiveTheirIdentifiers) {
  struct Case {
    const char* locale;
    int lcid;
  } cases[] = {
      {"fr_FR.UTF-8", 0x040C},      {"fr_CA", 0x0C0C},       {"sr_RS@latin", 0x081A}, {"sr_RS.UTF-8", 0x0C1A},
      {"pt_BR.UTF-8", 0x0416},      {"en_GB.UTF-8", 0x0809}, {"C", 0x0409},           {"", 0x0409},
      {"de_AT.UTF-8@euro", 0x0C07},
  };
  // The @latin modifier changes the Serbian identifier, while "C" and an empty name both give
  // 0x0409.
  for (const Case& c : cases) EXPECT_EQ(LcidOfLocale(c.locale), c.lcid) << c.locale;
}

TEST(Languages, SavedNamesMatchExactly) {
  ASSERT_NE(FindLanguage("German"), nullptr);
  EXPECT_STREQ(FindLanguage("German")->table, "german");
  // Lookup is case-sensitive.
  EXPECT_EQ(FindLanguage("german"), nullptr);
  EXPECT_EQ(FindLanguage("void"), nullptr);
  EXPECT_STREQ(FindLanguage("Arab")->table, "arabic");
}

TEST(Languages, EveryTableKeepsTheLayoutTheProgramReads) {
  for (const Language& language : kLanguages) {
    const LanguageTable& table = EmbeddedTable(language.table);
    EXPECT_EQ(table.size(), std::string(language.table) == "portuguese" ? 234 : 233) << language.name;
    EXPECT_TRUE(table.line(114).ends_with("|*.olr")) << language.name;
    for (int line : {82, 87}) EXPECT_TRUE(table.line(line).ends_with("1")) << language.name << " " << line;
  }
  // An unknown table name gives the English table object itself.
  EXPECT_EQ(&EmbeddedTable("klingon"), &EnglishTable());
  EXPECT_EQ(EmbeddedTable("french").line(0), "Fichier");
}

}  // namespace
}  // namespace ol
