/*
 * Checks the English language table's lines, including trailing blanks, and that the main window
 * texts, shared messages and effect list read their strings by line number.
 */
#include "i18n/language_table.h"

#include <gtest/gtest.h>

#include "app/main_window_texts.h"
#include "i18n/shared_messages.h"
#include "settings/effect_list_texts.h"

namespace ol {
namespace {

TEST(LanguageTable, TheEnglishTableKeepsItsLinesAndTrailingBlanks) {
  const LanguageTable& en = EnglishTable();
  EXPECT_EQ(en.size(), kLanguageLines);
  EXPECT_EQ(en.line(0), "File");
  EXPECT_EQ(en.line(49), "Color blending ");
  EXPECT_EQ(en.line(2), "Save the drawing as\u2026");
  EXPECT_EQ(en.line(232), "Brushstrokes");
  EXPECT_EQ(en.line(233), "");
  // Parsing splits on newlines only, so the trailing space of a line stays.
  EXPECT_EQ(ParseLanguageTable("a \nb\n").line(0), "a ");
}

TEST(LanguageTable, WindowsTakeTheirTextsByLine) {
  const LanguageTable& en = EnglishTable();
  MainWindowTexts m = MainWindowTextsFrom(en);
  EXPECT_EQ(m.Canceloperation1, "Interrupt process (ESC)");
  EXPECT_EQ(m.Saveinprogress1, m.Savepicture1);
  EXPECT_EQ(m.iconHints[6], "Crop to selection");
  EXPECT_EQ(m.iconHints[15], "zoom 100%");
  EXPECT_EQ(m.iconHints[11], m.About2);
  SharedMessages msg = SharedMessagesFrom(en);
  EXPECT_EQ(msg.MsgStopProcess, "Do you really wish to stop the process?");
  EXPECT_EQ(msg.TextRealisticFrame, "Realistic frame ");
  auto rows = EffectListItems(en);
  EXPECT_EQ(rows[5], "Pencil sketch 4");
  EXPECT_EQ(rows[9], "Pen & Ink sketch 2");
  EXPECT_EQ(rows[25], "Emergence 2");
  EXPECT_EQ(rows[32], "Frame, texture and text only" + std::string(53, ' '));
  std::vector<std::string> lines{std::size_t(kLanguageLines), "x"};
  lines[82] = "Pencil sketch 1 ";
  EXPECT_EQ(EffectListItems(LanguageTable(lines))[5], "Pencil sketch 14") << "the last character goes, whatever it is";
}

}  // namespace
}  // namespace ol
