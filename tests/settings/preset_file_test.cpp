/*
 * Tests the preset text format. FormatPreset writes each effect as a bracketed number followed by
 * its values, one per CRLF line, and ParsePreset, ReadPresetFile and ApplyPreset read that text
 * back into EffectSettings. Reading accepts LF line ends, a byte order mark and extra text on the
 * first line. It refuses a wrong line count, a line that is not a whole number, a list row out of
 * range or a file larger than kMaxPresetFileBytes, with a message that names the file and says
 * nothing changed.
 */
#include "settings/preset_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/errors.h"
#include "tests/test_support.h"

namespace ol {
namespace {

std::string WriteText(const std::string& name, const std::string& text) {
  std::string path = test::TempPath(name);
  // Binary mode writes the CR and LF bytes exactly as given on every platform.
  std::ofstream(path, std::ios::binary) << text;
  return path;
}

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Returns the exception's message, or an empty string when f returns normally.
std::string ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "";
}

TEST(PresetFile, SavingAfterStartUpWritesTheDefaultsWithCrlf) {
  EffectSettings s;
  std::string text = FormatPreset(s);
  // 27 blocks of a header and five values make 162 lines, and the last line holds the list row, so
  // the defaults end with row 1.
  EXPECT_TRUE(text.starts_with("[0]\r\n25\r\n100\r\n80\r\n160\r\n25\r\n[1]\r\n7\r\n127\r\n30\r\n127\r\n0\r\n"));
  EXPECT_TRUE(text.ends_with("[26]\r\n12\r\n45\r\n100\r\n0\r\n0\r\n1\r\n"));
  // Every line, the last included, ends in CRLF, so both counts equal the line count.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kPresetLines);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), kPresetLines);
}

TEST(PresetFile, RoundTripGivesAnIdenticalFileAndTheChosenEffect) {
  EffectSettings s;
  s.selectRow(EffectSettings::RowOfCode(10));
  s.switchEffect();
  s.setParam(4, 60);
  // A value of an effect other than the chosen one must also survive the round trip.
  s.EffectParams[3][1] = 77;
  std::string path = test::TempPath("round.olr");
  WritePresetFile(path, s);

  EffectSettings loaded;
  ApplyPreset(loaded, ReadPresetFile(path));
  EXPECT_EQ(loaded.EffectIndex, 10);
  EXPECT_EQ(loaded.param(4), 60);
  EXPECT_EQ(loaded.EffectParams[3][1], 77);
  std::string again = test::TempPath("round2.olr");
  WritePresetFile(again, loaded);
  EXPECT_EQ(ReadText(again), ReadText(path));
}

TEST(PresetFile, ReadsLfLineEndsAByteOrderMarkAndAnyHeaderText) {
  EffectSettings s;
  s.EffectParams[26][0] = 200;
  std::string crlf = FormatPreset(s), lf;
  for (char c : crlf)
    if (c != '\r') lf += c;
  std::string edited = "\xEF\xBB\xBF" + lf;
  // Replaces the byte order mark, so the first line reads Pencil[0]; text before the header is
  // accepted.
  edited.replace(0, 3, "Pencil");
  for (const std::string& text : {lf, "\xEF\xBB\xBF" + crlf, edited})
    EXPECT_EQ(ParsePreset(text).params[26][0], 200);
}

TEST(PresetFile, ASliderClampsAValueOutsideItsRange) {
  EffectSettings s;
  Preset p = TakePreset(s);
  // 900 is above slot 2's range for effect 0, and applying it through the slider stores the
  // maximum, 100.
  p.params[0][2] = 900;
  ApplyPreset(s, p);
  EXPECT_EQ(s.param(2), 100);
  EXPECT_EQ(s.EffectParams[0][2], 100);
}

TEST(PresetFile, AMalformedFileChangesNothingAndSaysWhy) {
  EffectSettings good;
  std::string valid = FormatPreset(good);
  auto withLine = [&](int line, const std::string& text) {
    std::istringstream in(valid);
    std::string out, l;
    // Replaces one line, numbered from 1; getline drops each LF and leaves the CR, so every line
    // keeps its CRLF end.
    for (int n = 1; std::getline(in, l); ++n) out += (n == line ? text + "\r" : l) + "\n";
    return out;
  };
  struct Case {
    std::string name, text, message;
  };
  // Messages are matched as substrings. In the binary case, bytes outside the printable range show
  // as \x escapes while valid UTF-8 stays as it is, and the long line is cut to 40 characters
  // followed by "...".
  const Case cases[] = {
      {"empty", "", "0 lines instead of 163"},
      {"short", valid.substr(0, valid.size() / 2), "instead of 163"},
      {"long", valid + "5\r\n", "164 lines"},
      {"word", withLine(14, "abc"), "line 14 \"abc\" is not a whole number"},
      {"blank value", withLine(2, ""), "line 2"},
      {"decimal", withLine(3, "1.5"), "line 3"},
      {"too big", withLine(4, "99999999999"), "line 4"},
      {"row", withLine(163, "33"), "list row 33"},
      {"no row", withLine(163, "-1"), "list row -1"},
      {"binary", withLine(5, std::string("\x01\x00\xFF\xC3\xA9z", 6)), "line 5 \"\\x01\\x00\\xFF\u00e9z\" is not"},
      {"long line", withLine(6, std::string(1000, '7') + "x"), "line 6 \"" + std::string(40, '7') + "...\" is not"},
  };
  for (const Case& c : cases) {
    EffectSettings s;
    // A slider value that differs from the default shows whether a failed load touched the live
    // parameter as well as the stored table.
    s.setParam(0, 3);
    EffectSettings before = s;
    std::string path = WriteText("bad.olr", c.text);
    std::string error = ErrorOf([&] { ApplyPreset(s, ReadPresetFile(path)); });
    EXPECT_NE(error.find("\"bad.olr\" is not a parameter file"), std::string::npos) << c.name << ": " << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    EXPECT_EQ(s.EffectParams, before.EffectParams) << c.name;
    EXPECT_EQ(s.param(0), 3) << c.name;
    EXPECT_NE(error.find("No parameter was changed."), std::string::npos) << c.name << ": " << error;
  }
  // A missing file gives a bare message without the parameter-file wording.
  EXPECT_EQ(ErrorOf([] { ReadPresetFile(test::TempPath("missing.olr")); }), "File not found");
}

// Refused from its size alone: the 300 MB file is sparse and never read.
TEST(PresetFile, AnOversizedFileIsRefusedUnread) {
  EffectSettings settings;
  const std::string valid = FormatPreset(settings);
  // Padded with spaces to exactly the limit; the spaces form a trailing line after the last CRLF,
  // which must still be accepted.
  const std::string padded = valid + std::string(kMaxPresetFileBytes - valid.size(), ' ');
  std::string path = WriteText("padded.olr", padded);
  EXPECT_EQ(ErrorOf([&] { ReadPresetFile(path); }), "") << "a trailing blank line up to the limit is read";
  for (std::uintmax_t size : {std::uintmax_t(kMaxPresetFileBytes) + 1, std::uintmax_t(300) << 20}) {
    WriteText("padded.olr", padded);
    // One byte past the limit is refused with the same message as 300 MB.
    std::filesystem::resize_file(path, size);
    EXPECT_EQ(ErrorOf([&] { ReadPresetFile(path); }),
              "\"padded.olr\" is not a parameter file: it is larger than 64 KiB. No parameter was changed.");
  }
}

TEST(PresetFile, SaveNamesGetTheExtensionUnlessTheyEndInIt) {
  // The extension check is case-sensitive, so ".OLR" does not count and ".olr" is appended.
  EXPECT_EQ(PresetFileName("/p/look"), "/p/look.olr");
  EXPECT_EQ(PresetFileName("/p/look.olr"), "/p/look.olr");
  EXPECT_EQ(PresetFileName("/p/look.OLR"), "/p/look.OLR.olr");
}

}  // namespace
}  // namespace ol
