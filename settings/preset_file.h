#pragma once
// Preset files: the five values of all 27 effects and the effect list's
// selected row, 163 lines. Written with CRLF; read with LF or CRLF, with or
// without a byte-order mark. A file is parsed whole before anything changes.
#include <array>
#include <cstddef>
#include <functional>
#include <string>

#include "raster/effect_settings.h"

namespace ol {

constexpr int kPresetLines = kEffectCount * (kSlotCount + 1) + 1;
// Larger files are refused unread: 163 lines of at most 400 bytes.
constexpr std::size_t kMaxPresetFileBytes = 64 * 1024;

struct Preset {
  std::array<std::array<int, kSlotCount>, kEffectCount> params{};
  int row = 1;
};

// The file's text. Header lines are skipped whatever they say; each value
// line holds one decimal integer; the last line a row 0..32. Anything else
// raises one message naming the line, and nothing has been changed.
Preset ParsePreset(const std::string& text);
std::string FormatPreset(const EffectSettings& settings);

Preset TakePreset(const EffectSettings& settings);
// Stores every value, selects the row and runs the effect switch through
// `switchEffect` (the window's, or the model's own when empty).
void ApplyPreset(EffectSettings& settings, const Preset& preset, const std::function<void()>& switchEffect = {});

// Reading a missing file raises "File not found"; a malformed or oversized
// one raises a message naming the file and the fault.
Preset ReadPresetFile(const std::string& path);
// Written to a temporary name and renamed, so a failed save keeps the old file.
void WritePresetFile(const std::string& path, const EffectSettings& settings);

// The save dialog's choice with ".olr" appended unless it already ends so
// (compared case-sensitively).
std::string PresetFileName(const std::string& chosen);

}  // namespace ol
