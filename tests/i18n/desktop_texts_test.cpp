/*
 * Checks that each language other than English has its own desktop texts, with each of six strings
 * differing from the English one. It also checks that an unknown language name falls back to the
 * English texts.
 */
#include "i18n/desktop_texts.h"

#include <gtest/gtest.h>

#include <string>

#include "i18n/languages.h"

namespace ol {
namespace {

TEST(DesktopTexts, EveryLanguageHasItsOwnTexts) {
  const DesktopTexts& english = DesktopTextsFor("English");
  for (const Language& language : kLanguages) {
    // English is the reference here and would only be compared with itself.
    if (std::string(language.name) == "English") continue;
    const DesktopTexts& t = DesktopTextsFor(language.name);
    EXPECT_NE(std::string(t.noFilesToProcess), english.noFilesToProcess) << language.name;
    EXPECT_NE(std::string(t.batchOutputFormat), english.batchOutputFormat) << language.name;
    EXPECT_NE(std::string(t.noPrinter), english.noPrinter) << language.name;
    EXPECT_NE(std::string(t.quitQuestion), english.quitQuestion) << language.name;
    EXPECT_NE(std::string(t.save), english.save) << language.name;
    EXPECT_NE(std::string(t.discard), english.discard) << language.name;
  }
  EXPECT_STREQ(DesktopTextsFor("Klingon").noFilesToProcess, english.noFilesToProcess)
      << "English for an unknown name";
}

}  // namespace
}  // namespace ol
