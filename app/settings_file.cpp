/*
 * Reads and writes the settings text file one line at a time, driven by kLines, a table whose
 * entries each name either a literal section line or a member pointer into StoredSettings.
 * ParseSettings walks the split lines against that table, clamps numbers through kRanges, turns
 * non-UTF-8 text into UTF-8 as Latin-1 and counts the lines it applied. FormatSettings walks the
 * same table in the same order and ends each line with CRLF. ReadSettingsFile and
 * WriteSettingsFile wrap both with byte I/O and turn platform errors into an empty reading or
 * false. PlaceMainWindow then turns a reading into the main window's place, falling back to the
 * first screen when the title bar would show on none.
 */
#include "app/settings_file.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <vector>

#include "platform/convert.h"
#include "platform/errors.h"
#include "platform/font_text.h"
#include "platform/imageio/imageio.h"
#include "platform/text_lines.h"

namespace ol {

namespace {

// One line of the file: a literal section line, a number or a text.
struct LineSpec {
  // Each kLines entry sets one of these four; the parser and the formatter test all four in turn,
  // so the one that is set picks the line's kind.
  const char* section = nullptr;
  int StoredSettings::*number = nullptr;
  std::string StoredSettings::*text = nullptr;
  bool StoredSettings::*checked = nullptr;
};

using S = StoredSettings;
// The table's order is the file's order: entry i is line i+1, the numbering used by settings_line
// and SettingsRead::has, so kSkin = 2 is entry 1.
const LineSpec kLines[kSettingsLines] = {
    {"[Skin number]"},
    {nullptr, nullptr, &S::skin},
    {"[Main window size and position]"},
    {nullptr, &S::left},
    {nullptr, &S::top},
    {nullptr, &S::width},
    {nullptr, &S::height},
    {"[Language]"},
    {nullptr, nullptr, &S::LanguageName},
    {"[Directories]"},
    {nullptr, nullptr, &S::OpenDirectory},
    {nullptr, nullptr, &S::BrushDirectory},
    {"[Frames]"},
    {nullptr, &S::FrameStyle},
    {nullptr, &S::realisticFrame},
    {nullptr, &S::colouredFrame},
    {nullptr, &S::fourthFrame},
    {nullptr, &S::red},
    {nullptr, &S::green},
    {nullptr, &S::blue},
    {nullptr, &S::FrameFillColor},
    {nullptr, &S::FrameLineColor},
    {nullptr, &S::margin},
    {nullptr, &S::panelDistance},
    {nullptr, nullptr, nullptr, &S::addFrame},
    {"[Text]"},
    {nullptr, nullptr, &S::text},
    {nullptr, &S::PositionIndex},
    {nullptr, &S::UserX},
    {nullptr, &S::UserY},
    {nullptr, nullptr, &S::fontName},
    {nullptr, &S::TextSize},
    {nullptr, nullptr, &S::fontStyle},
    {nullptr, &S::TextColor},
    {"[Texture]"},
    {nullptr, &S::TextureIndex},
    {nullptr, &S::TextureStrength},
};

// The ranges of the numbers that no window limits when it takes them; -1
// stands for "nothing stored" where it is allowed.
constexpr int kMaxCoordinate = 32767;
// 24 bits: one byte each for red, green and blue.
constexpr int kMaxColour = 0xFFFFFF;
constexpr int kMaxFontSize = 1638;
struct NumberRange {
  int StoredSettings::*number;
  int low, high;
};
// Members not listed here (FrameStyle, red, margin and the rest) pass through InRange unchanged;
// for example, a stored width of 40000 reads as 32767 and one of -5 reads as -1.
const NumberRange kRanges[] = {
    {&S::left, -kMaxCoordinate, kMaxCoordinate}, {&S::top, -kMaxCoordinate, kMaxCoordinate},
    {&S::width, -1, kMaxCoordinate},             {&S::height, -1, kMaxCoordinate},
    {&S::FrameFillColor, 0, kMaxColour},         {&S::FrameLineColor, 0, kMaxColour},
    {&S::PositionIndex, -1, 9},                  {&S::UserX, -1, kMaxCoordinate},
    {&S::UserY, -1, kMaxCoordinate},             {&S::TextSize, -1, kMaxFontSize},
    {&S::TextColor, -1, kMaxColour},             {&S::TextureIndex, -1, 9},
    {&S::TextureStrength, -1, 2},
};

// Linear search by member pointer; the first matching entry clamps the value.
int InRange(int StoredSettings::*number, int value) {
  for (const NumberRange& r : kRanges)
    if (r.number == number) return std::clamp(value, r.low, r.high);
  return value;
}

bool ValidUtf8(const std::string& s) {
  for (size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The lead byte gives the count of continuation bytes: 0xxxxxxx gives 0, 110xxxxx gives 1,
    // 1110xxxx gives 2, 11110xxx gives 3, and any other byte gives -1; for example, 0xC3 >> 5 is
    // 6, so it gives 1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    // Also rejects a sequence cut short by the end of the string, because its last byte must lie
    // before s.size().
    if (extra < 0 || i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 2) return false;
    i += extra + 1;
  }
  return true;
}

// Files written by other programs may hold 8-bit text: read it as Latin-1.
std::string AsUtf8(const std::string& s) { return ValidUtf8(s) ? s : Latin1ToUtf8(s); }

// A line break in a value (a folder may have one) would shift every later line.
std::string OneLine(std::string text) {
  // Each CR or LF becomes a space, so the value keeps its length and all its other characters.
  for (char& c : text)
    if (c == '\r' || c == '\n') c = ' ';
  return text;
}

}  // namespace

SettingsRead ParseSettings(const std::string& text) {
  SettingsRead read;
  const std::vector<std::string> lines = SplitLines(text);
  // Reads no more than the shorter of 37 and the number of lines present; any lines after the 37th
  // are ignored.
  for (int i = 0; i < kSettingsLines && i < int(lines.size()); ++i) {
    const LineSpec& spec = kLines[i];
    const std::string& line = lines[i];
    // A section line must match exactly; on a mismatch `lines` still counts only the lines before
    // it, and every later value keeps its default.
    if (spec.section && line != spec.section) {
      read.sectionMismatch = true;
      return read;
    }
    if (spec.number) {
      // A line that is not a number ends the reading without being counted, so has() is false for
      // it and for every later line.
      try {
        read.values.*spec.number = InRange(spec.number, StrToInt(line));
      } catch (const PlatformError&) {
        return read;
      }
    }
    if (spec.text) read.values.*spec.text = AsUtf8(line);
    if (spec.checked) read.values.*spec.checked = line == "Checked";
    // Counted from 1: after entry 0 is applied, lines is 1, matching the settings_line numbering.
    read.lines = i + 1;
  }
  return read;
}

std::string FormatSettings(const StoredSettings& values) {
  std::string out;
  for (const LineSpec& spec : kLines) {
    if (spec.section) out += spec.section;
    if (spec.number) out += std::to_string(values.*spec.number);
    if (spec.text) out += OneLine(values.*spec.text);
    // Only an exact "Checked" reads back as true, so "Unchecked" and any other text read as false.
    if (spec.checked) out += values.*spec.checked ? "Checked" : "Unchecked";
    // Every line, the last included, ends with CRLF.
    out += "\r\n";
  }
  return out;
}

std::string SettingsFilePath() {
  namespace fs = std::filesystem;
  const char* config = std::getenv("XDG_CONFIG_HOME");
  const char* home = std::getenv("HOME");
  // A non-empty XDG_CONFIG_HOME wins; an empty or unset one falls back to $HOME/.config, and to
  // ./.config when HOME is also unset.
  fs::path base = config && *config ? fs::path(config) : fs::path(home ? home : ".") / ".config";
  return (base / "Ombrelucidor" / kSettingsFileName).string();
}

SettingsRead ReadSettingsFile(const std::string& path) {
  try {
    std::optional<std::vector<std::uint8_t>> bytes = imageio::ReadFileBytesUpTo(path, kMaxSettingsFileBytes);
    // An empty optional (a missing or oversized file) reads as no line at all, just as a caught
    // error does.
    return bytes ? ParseSettings(std::string(bytes->begin(), bytes->end())) : SettingsRead{};
  } catch (const PlatformError&) {
    return {};
  }
}

bool WriteSettingsFile(const std::string& path, const StoredSettings& values) {
  const std::string text = FormatSettings(values);
  try {
    std::error_code ignored;
    // The error is ignored, since a folder that cannot be made shows up as the write itself
    // raising.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    imageio::WriteFileBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
    return true;
  } catch (const PlatformError&) {
    return false;
  }
}

namespace {
// This order is the order in which FormatFontStyle writes words, each followed by a space:
// kFontBold|kFontItalic gives "Bold Italic ".
constexpr std::pair<unsigned, const char*> kStyleWords[] = {{kFontBold, "Bold"},
                                                            {kFontItalic, "Italic"},
                                                            {kFontUnderline, "Underline"},
                                                            {kFontStrikeout, "Strikeout"}};
}  // namespace

unsigned ParseFontStyle(const std::string& line) {
  unsigned style = 0;
  for (auto [bit, word] : kStyleWords)
    if (line.find(word) != std::string::npos) style |= bit;
  return style;
}

std::string FormatFontStyle(unsigned style) {
  std::string out;
  for (auto [bit, word] : kStyleWords)
    if (style & bit) out += std::string(word) + " ";
  return out;
}

namespace {

constexpr int kTitleBarHeight = 24;
// The title bar counts as on a screen when its top 24 pixels fit vertically and at least 100
// pixels of it, or the whole width if narrower, overlap the screen horizontally.
constexpr int kTitleBarGrip = 100;  // the width of title bar that must show

bool TitleBarOnScreen(const WindowPlace& w, const ScreenArea& s) {
  // Worked in 64 bits, so that left plus width near the int limits cannot overflow. Example: a
  // window with left 1800 and width 400 on a screen spanning 0..1920 gives min(2200, 1920) - 1800
  // = 120, which is at least 100, so it counts as on screen.
  const std::int64_t overlap = std::min<std::int64_t>(std::int64_t{w.left} + w.width, std::int64_t{s.left} + s.width) -
                               std::max(w.left, s.left);
  return w.top >= s.top && std::int64_t{w.top} + kTitleBarHeight <= std::int64_t{s.top} + s.height &&
         overlap >= std::min(w.width, kTitleBarGrip);
}

}  // namespace

WindowPlace PlaceMainWindow(const SettingsRead& read, WindowPlace current, int desktopWidth, int desktopHeight,
                            const std::vector<ScreenArea>& screens) {
  using namespace settings_line;
  WindowPlace place = current;
  // 64-bit so that L + width below cannot overflow; a missing left or top counts as 0.
  const std::int64_t L = read.has(kLeft) ? read.values.left : 0;
  const std::int64_t T = read.has(kTop) ? read.values.top : 0;
  if (read.has(kWidth)) {
    if (read.values.width == -1)
      place.maximised = true;
    else
      place.width = read.values.width;
  }
  // The stored left and top are applied only together with a real stored height; otherwise the
  // current position stays, though the desktop checks below still use L and T.
  if (read.has(kHeight) && read.values.height != -1) {
    place.height = read.values.height;
    place.left = int(L);
    place.top = int(T);
  }
  // Example: a desktop 1920 wide with L 1500 and width 800 gives 2300 > 1920, so the window moves
  // to left 0 with width 1920.
  if (desktopWidth < L + place.width) {
    place.left = 0;
    place.width = desktopWidth;
  }
  if (desktopHeight < T + place.height) {
    place.top = 0;
    place.height = desktopHeight;
  }
  // A maximised window, or an empty screen list, skips the title-bar check.
  if (place.maximised || screens.empty()) return place;
  for (const ScreenArea& s : screens)
    if (TitleBarOnScreen(place, s)) return place;
  // Reached only when no screen shows the title bar: the window goes to the first screen's corner,
  // its size clipped to that screen.
  const ScreenArea& first = screens.front();
  place.left = first.left;
  place.top = first.top;
  place.width = std::min(place.width, first.width);
  place.height = std::min(place.height, first.height);
  return place;
}

}  // namespace ol
