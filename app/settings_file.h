#pragma once
// The settings kept between runs: one text file of 37 lines in a fixed
// order, section lines and values, read at the main window's first
// activation and rewritten whole when it closes.
#include <cstddef>
#include <string>
#include <vector>

namespace ol {

inline constexpr int kSettingsLines = 37;
inline constexpr char kSettingsFileName[] = "Ombrelucidor.ini";

// The values, with the defaults that hold when the file is missing or ends
// early. Colours are platform colour values (red in the low byte).
struct StoredSettings {
  std::string skin = "1";
  int left = 0, top = 0;
  int width = -1, height = -1;  // -1: maximised
  std::string LanguageName = "void";
  std::string OpenDirectory, BrushDirectory;
  int FrameStyle = 1, realisticFrame = 0, colouredFrame = 0, fourthFrame = 0;
  int red = 0, green = 0, blue = 0;
  int FrameFillColor = 0x000000, FrameLineColor = 0xFFFFFF;
  int margin = 0, panelDistance = 0;
  bool addFrame = false;  // written, never restored
  std::string text = "Ombrelucidor";
  int PositionIndex = -1, UserX = -1, UserY = -1;
  std::string fontName;
  int TextSize = -1;
  std::string fontStyle;  // "Bold Italic " and so on
  int TextColor = -1;
  int TextureIndex = -1, TextureStrength = -1;
};

// How far a reading got. Each number is limited to its range (a window
// coordinate or size to the platform's 16 bits, a list choice to its
// items, a colour to 24 bits). Values of lines up to `lines` are taken; a section
// line that differs stops it without the status line and the taskbar timer,
// a missing file, an early end or a bad number stop it with them.
struct SettingsRead {
  StoredSettings values;
  int lines = 0;  // lines read and applied
  bool sectionMismatch = false;
  bool has(int line) const { return line <= lines; }
};

// The line numbers (from 1) that callers apply one by one.
namespace settings_line {
inline constexpr int kSkin = 2, kLeft = 4, kTop = 5, kWidth = 6, kHeight = 7, kLanguage = 9,
                     kOpenDirectory = 11, kBrushDirectory = 12, kFrameStyle = 14, kRealistic = 15,
                     kColoured = 16, kFourth = 17, kRed = 18, kGreen = 19, kBlue = 20, kFill = 21, kLine = 22,
                     kMargin = 23, kDistance = 24, kAddFrame = 25, kText = 27, kPosition = 28, kUserX = 29,
                     kUserY = 30, kFontName = 31, kFontSize = 32, kFontStyle = 33, kFontColour = 34,
                     kTextureIndex = 36, kTextureStrength = 37;
}

SettingsRead ParseSettings(const std::string& text);
std::string FormatSettings(const StoredSettings& values);

// The file in the user's configuration folder ($XDG_CONFIG_HOME or
// ~/.config, then "Ombrelucidor/").
std::string SettingsFilePath();
// A missing, unreadable or oversized file reads as no line at all.
inline constexpr std::size_t kMaxSettingsFileBytes = 256 * 1024;
SettingsRead ReadSettingsFile(const std::string& path);
// Written through a temporary file, so a failed write keeps the old file;
// false when it could not be written.
bool WriteSettingsFile(const std::string& path, const StoredSettings& values);

// Each word found anywhere in the line (case-sensitive) adds its style
// (the FontStyle bits).
unsigned ParseFontStyle(const std::string& line);
std::string FormatFontStyle(unsigned style);

// The main window's place after reading: a stored width of -1 maximises;
// a stored height other than -1 applies the stored left and top; a window
// that would reach past the desktop is moved to 0 and given its size. A
// window whose title bar would then lie on none of the screens goes to the
// first screen's corner, at most that screen's size.
struct WindowPlace {
  bool maximised = false;
  int left = 0, top = 0, width = 0, height = 0;
};
struct ScreenArea {
  int left = 0, top = 0, width = 0, height = 0;
};
WindowPlace PlaceMainWindow(const SettingsRead& read, WindowPlace current, int desktopWidth,
                            int desktopHeight, const std::vector<ScreenArea>& screens);

}  // namespace ol
