/*
 * Checks how the main window's settings are written as CRLF text lines and read back.
 * FormatSettings turns StoredSettings into text, and ParseSettings returns a SettingsRead with the
 * values, the count of lines read and whether a section header differed. PlaceMainWindow then
 * turns a read into a window position on the given screens. Reading stops at the first bad line
 * and keeps what came before it, so broken files are built by swapping one line of a good file
 * with WithLine. ReadSettingsFile and WriteSettingsFile apply the same format to a file path.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <tuple>

#include "platform/font_text.h"
#include "platform/text_lines.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using namespace settings_line;

// Sets fields to values other than their defaults, with accented text and a line break, so that
// any slip in encoding shows up in the round trip.
StoredSettings Sample() {
  StoredSettings s;
  s.skin = "3";
  s.left = 120;
  s.top = 40;
  s.width = 1000;
  s.height = 700;
  s.LanguageName = "French";
  s.OpenDirectory = "/home/ana/Images/été";
  s.BrushDirectory = "/home/ana/two\nlines";  // a line break would shift every later line
  s.FrameStyle = 4;
  s.FrameFillColor = 0x123456;
  s.margin = 30;
  s.addFrame = true;
  s.text = "Bonjour à tous";
  s.PositionIndex = 9;
  s.UserX = 15;
  s.fontName = "DejaVu Sans";
  s.TextSize = 24;
  s.fontStyle = "Bold Italic ";
  s.TextColor = 255;
  s.TextureIndex = 7;
  s.TextureStrength = 2;
  return s;
}

// Replaces line `number` (from 1) of a written file.
std::string WithLine(const StoredSettings& s, int number, const std::string& line) {
  // number must lie between 1 and the line count. Each line, the last one included, is written
  // back followed by CRLF.
  std::vector<std::string> lines = SplitLines(FormatSettings(s));
  lines[number - 1] = line;
  std::string out;
  for (auto& l : lines) out += l + "\r\n";
  return out;
}

TEST(SettingsFile, WritesThirtySevenCrlfLinesAndReadsThemBack) {
  const StoredSettings s = Sample();
  const std::string text = FormatSettings(s);
  std::vector<std::string> lines = SplitLines(text);
  ASSERT_EQ(lines.size(), size_t(kSettingsLines));
  EXPECT_EQ(lines[0], "[Skin number]");
  EXPECT_EQ(lines[24], "Checked");
  EXPECT_EQ(lines[34], "[Texture]");
  // This checks only the first line break: the first LF sits right after a CR.
  EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1);

  SettingsRead r = ParseSettings(text);
  EXPECT_EQ(r.lines, kSettingsLines);
  EXPECT_FALSE(r.sectionMismatch);
  // Formatting the read values gives back the same bytes, so the line break in BrushDirectory and
  // the accented text both survive.
  EXPECT_EQ(FormatSettings(r.values), text);
}

TEST(SettingsFile, ReadingStopsWhereTheFileGoesWrong) {
  const StoredSettings s = Sample();
  struct Case {
    const char* what;
    std::string text;
    int lines;
    bool mismatch;
  } cases[] = {
      {"empty", "", 0, false},
      {"another layout", WithLine(s, 1, "[Skin]"), 0, true},
      {"a late section differs", WithLine(s, 26, "[text]"), 25, true},
      {"not a number", WithLine(s, kTop, "forty"), kTop - 1, false},
      {"ends early", FormatSettings(s).substr(0, FormatSettings(s).find("[Frames]")), 12, false},
  };
  for (const Case& c : cases) {
    SettingsRead r = ParseSettings(c.text);
    EXPECT_EQ(r.lines, c.lines) << c.what;
    EXPECT_EQ(r.sectionMismatch, c.mismatch) << c.what;
    // In every case reading stops before the texture line, so TextureIndex keeps its default of
    // -1.
    EXPECT_EQ(r.values.TextureIndex, -1) << c.what << ": an unread value keeps its default";
  }
  SettingsRead early = ParseSettings(WithLine(s, kTop, "forty"));
  // The left line comes before the top line, and reading does not undo values it has already
  // taken.
  EXPECT_EQ(early.values.left, 120) << "values before the bad line stay";
}

TEST(SettingsFile, EightBitTextReadsAsLatin1AndLfEndsRead) {
  std::string text = FormatSettings(Sample());
  std::string lf;
  for (char c : text)
    if (c != '\r') lf += c;
  // With every CR removed, LF alone still ends each line.
  EXPECT_EQ(ParseSettings(lf).lines, kSettingsLines);
  // The lone byte 0xE9 is not UTF-8, so it is read as Latin-1 and becomes é.
  SettingsRead r = ParseSettings(WithLine(Sample(), kText, "caf\xE9"));
  EXPECT_EQ(r.values.text, "café");
}

TEST(SettingsFile, FontStyleWordsAreFoundCaseSensitively) {
  struct Case {
    const char* line;
    unsigned style;
  } cases[] = {
      {"", 0},
      {"Bold Underline ", kFontBold | kFontUnderline},
      {"bold", 0},
      {"xxItalicStrikeout", kFontItalic | kFontStrikeout},
  };
  // Words are found anywhere in the line, even run together as in xxItalicStrikeout, but only in
  // their exact case.
  for (const Case& c : cases) EXPECT_EQ(ParseFontStyle(c.line), c.style) << c.line;
  // Each word is followed by a space, in the order Bold, Italic, Underline, Strikeout.
  EXPECT_EQ(FormatFontStyle(kFontBold | kFontItalic | kFontUnderline | kFontStrikeout),
            "Bold Italic Underline Strikeout ");
}

const std::vector<ScreenArea> kOneScreen{{0, 0, 1920, 1080}};

TEST(SettingsFile, PlacesTheMainWindowWithinTheDesktop) {
  const WindowPlace current{false, 50, 50, 800, 600};
  StoredSettings s = Sample();
  // A width and height of -1 ask for a maximised window.
  s.left = 0, s.top = 0, s.width = -1, s.height = -1;
  WindowPlace maximised = PlaceMainWindow(ParseSettings(FormatSettings(s)), current, 1920, 1080, kOneScreen);
  EXPECT_TRUE(maximised.maximised);

  s.left = 2500, s.top = 100, s.width = 1200, s.height = 700;
  // A left of 2500 lies past the 1920-pixel desktop, so the window gets left 0 and the full
  // desktop width, while top and height stay as stored.
  WindowPlace second = PlaceMainWindow(ParseSettings(FormatSettings(s)), current, 1920, 1080, kOneScreen);
  EXPECT_FALSE(second.maximised);
  EXPECT_EQ(second.left, 0);
  EXPECT_EQ(second.width, 1920);
  EXPECT_EQ(second.top, 100);
  EXPECT_EQ(second.height, 700);

  // A read of zero lines keeps the current placement.
  WindowPlace none = PlaceMainWindow(SettingsRead{}, current, 1920, 1080, kOneScreen);
  EXPECT_EQ(none.left, 50);
  EXPECT_EQ(none.width, 800);
}

TEST(SettingsFile, NumbersAreReadIntoTheirRanges) {
  StoredSettings s = Sample();
  s.left = -100000, s.top = 2147483000, s.width = -7, s.height = 100000;
  s.FrameFillColor = -5, s.FrameLineColor = 0x7FFFFFFF;
  s.PositionIndex = 12, s.UserX = -3, s.UserY = 99999999;
  s.TextSize = 100000, s.TextColor = -2, s.TextureIndex = 10, s.TextureStrength = -9;
  // Out-of-range values are clamped to the bound of their own field rather than rejected. Width,
  // UserX, TextColor and TextureStrength stop at -1 and left at -32767. Top, height and UserY stop
  // at 32767, PositionIndex and TextureIndex at 9, TextSize at 1638, and FrameLineColor at
  // 0xFFFFFF.
  const StoredSettings v = ParseSettings(FormatSettings(s)).values;
  EXPECT_EQ(v.left, -32767);
  EXPECT_EQ(v.top, 32767);
  EXPECT_EQ(v.width, -1);
  EXPECT_EQ(v.height, 32767);
  EXPECT_EQ(v.FrameFillColor, 0);
  EXPECT_EQ(v.FrameLineColor, 0xFFFFFF);
  EXPECT_EQ(v.PositionIndex, 9);
  EXPECT_EQ(v.UserX, -1);
  EXPECT_EQ(v.UserY, 32767);
  EXPECT_EQ(v.TextSize, 1638);
  EXPECT_EQ(v.TextColor, -1);
  EXPECT_EQ(v.TextureIndex, 9);
  EXPECT_EQ(v.TextureStrength, -1);
}

TEST(SettingsFile, TheTitleBarLandsOnAScreenThatExists) {
  const WindowPlace current{false, 50, 50, 800, 600};
  const std::vector<ScreenArea> two{{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
  struct Case {
    int left, top, width, height;
    WindowPlace expected;
  };
  const Case cases[] = {
      {-100000, -100000, 1000, 700, {false, 0, 0, 1000, 700}},
      {2147483000, 10, 1000, 700, {false, 0, 10, 3200, 700}},  // no overflow in left + width
      {100, 1070, 800, 5, {false, 0, 0, 800, 5}},              // only the lowest rows show
      {2000, 100, 1000, 700, {false, 2000, 100, 1000, 700}},   // on the second screen
      {-50, 20, 800, 600, {false, -50, 20, 800, 600}},         // most of the bar shows
  };
  for (const Case& c : cases) {
    StoredSettings s = Sample();
    s.left = c.left, s.top = c.top, s.width = c.width, s.height = c.height;
    // Values pass through ParseSettings first, so a left of 2147483000 arrives as 32767 before the
    // width is added to it. The desktop is 3200 wide across the two screens.
    const WindowPlace p = PlaceMainWindow(ParseSettings(FormatSettings(s)), current, 3200, 1080, two);
    EXPECT_EQ(std::tie(p.left, p.top, p.width, p.height),
              std::tie(c.expected.left, c.expected.top, c.expected.width, c.expected.height))
        << c.left << "," << c.top;
  }
  // The place written back while a screen stood left of the first one.
  StoredSettings s = Sample();
  s.left = -1000, s.top = 100, s.width = 800, s.height = 700;
  // The window spans x from -1000 to -200, left of the only screen, so it moves to 0, 0 with its
  // size kept.
  const WindowPlace p = PlaceMainWindow(ParseSettings(FormatSettings(s)), current, 1920, 1080, kOneScreen);
  EXPECT_EQ(std::tie(p.left, p.top, p.width, p.height), std::make_tuple(0, 0, 800, 700));
}

// A 400 MB file (sparse, never read) reads as no file at all, so nothing of
// it is written back at close.
TEST(SettingsFile, AnOversizedFileReadsAsNone) {
  std::string path = test::TempPath("big.ini");
  ASSERT_TRUE(WriteSettingsFile(path, Sample()));
  EXPECT_EQ(ReadSettingsFile(path).lines, kSettingsLines);
  // resize_file pads the file with zero bytes, and one byte over kMaxSettingsFileBytes is enough
  // for the file to read as nothing.
  std::filesystem::resize_file(path, kMaxSettingsFileBytes + 1);
  EXPECT_EQ(ReadSettingsFile(path).lines, 0);
  // 400 << 20 is 419,430,400 bytes.
  std::filesystem::resize_file(path, std::uintmax_t(400) << 20);
  SettingsRead read = ReadSettingsFile(path);
  EXPECT_EQ(read.lines, 0);
  EXPECT_FALSE(read.sectionMismatch);
  // The values stay at the defaults of a fresh StoredSettings.
  EXPECT_EQ(read.values.text, StoredSettings().text);
}

TEST(SettingsFile, WritesIntoANewFolderAndReportsAFailedWrite) {
  const std::string dir = test::TempPath("settings_dir");
  // Removing the folder first makes WriteSettingsFile create both dir and sub.
  std::filesystem::remove_all(dir);
  const std::string path = dir + "/sub/" + kSettingsFileName;
  ASSERT_TRUE(WriteSettingsFile(path, Sample()));
  EXPECT_EQ(ReadSettingsFile(path).lines, kSettingsLines);
  // The settings path names a file, so a path below it cannot be created and the write returns
  // false.
  EXPECT_FALSE(WriteSettingsFile(path + "/below-a-file.ini", Sample()));
  // The failed write leaves the earlier file as it was.
  EXPECT_EQ(ReadSettingsFile(path).values.skin, "3");
  EXPECT_EQ(ReadSettingsFile(dir + "/missing").lines, 0);
}

}  // namespace
}  // namespace ol
