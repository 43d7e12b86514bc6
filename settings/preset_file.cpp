/*
 * Turns the settings into preset text and back: one "[code]" header per effect, then its slot
 * values, then the list row. ParsePreset checks the line count and every value before it returns.
 * ApplyPreset alone writes into the settings. ReadPresetFile rewraps any parse or size failure in
 * one message naming the file.
 */
#include "settings/preset_file.h"

#include <charconv>
#include <filesystem>
#include <vector>

#include "platform/errors.h"
#include "platform/imageio/imageio.h"
#include "platform/text_excerpt.h"
#include "platform/text_lines.h"

namespace ol {

namespace {

// Only spaces and tabs are trimmed; other whitespace stays and fails the number check.
std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

int IntegerOnLine(const std::vector<std::string>& lines, int index) {
  std::string_view s = Trimmed(lines[index]);
  // from_chars rejects a leading plus, so it is removed first: "+12" reads as 12. "1 2" fails
  // because parsing stops before the end, and an empty line fails too.
  if (s.starts_with('+')) s.remove_prefix(1);
  int value = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size())
    raiseFailure("line " + std::to_string(index + 1) + " " + QuotedExcerpt(lines[index]) + " is not a whole number");
  return value;
}

}  // namespace

Preset ParsePreset(const std::string& text) {
  std::vector<std::string> lines = SplitLines(text);
  while (!lines.empty() && Trimmed(lines.back()).empty() && int(lines.size()) > kPresetLines) lines.pop_back();
  if (int(lines.size()) != kPresetLines)
    raiseFailure("it has " + std::to_string(lines.size()) + " lines instead of " + std::to_string(kPresetLines));
  Preset p;
  int line = 0;
  // Each effect's block is one header line followed by kSlotCount value lines; the header's text
  // is never read.
  for (auto& values : p.params) {
    ++line;  // the header
    for (int& v : values) v = IntegerOnLine(lines, line++);
  }
  // After the loop, line indexes the last line, kPresetLines - 1.
  p.row = IntegerOnLine(lines, line);
  if (p.row < 0 || p.row >= kEffectRows)
    raiseFailure("line " + std::to_string(kPresetLines) + " names the list row " + std::to_string(p.row) +
                 ", which does not exist");
  return p;
}

std::string FormatPreset(const EffectSettings& settings) {
  std::string out;
  Preset p = TakePreset(settings);
  for (int code = 0; code < kEffectCount; ++code) {
    // Lines are written with CRLF in effect-code order; ParsePreset relies on the same order.
    out += "[" + std::to_string(code) + "]\r\n";
    for (int v : p.params[code]) out += std::to_string(v) + "\r\n";
  }
  return out + std::to_string(p.row) + "\r\n";
}

Preset TakePreset(const EffectSettings& settings) {
  Preset p;
  for (int code = 0; code < kEffectCount; ++code)
    for (int slot = 0; slot < kSlotCount; ++slot) p.params[code][slot] = settings.EffectParams[code][slot];
  p.row = settings.selectedRow();
  return p;
}

void ApplyPreset(EffectSettings& settings, const Preset& preset, const std::function<void()>& switchEffect) {
  for (int code = 0; code < kEffectCount; ++code)
    for (int slot = 0; slot < kSlotCount; ++slot) settings.EffectParams[code][slot] = preset.params[code][slot];
  // The row is selected before the switch, so the switch sees the preset's effect.
  settings.selectRow(preset.row);
  if (switchEffect)
    switchEffect();
  else
    settings.switchEffect();
}

Preset ReadPresetFile(const std::string& path) {
  // A path to a directory or to nothing raises this before any read.
  if (!std::filesystem::is_regular_file(path)) raiseFailure("File not found");
  std::optional<std::vector<std::uint8_t>> bytes = imageio::ReadFileBytesUpTo(path, kMaxPresetFileBytes);
  // Any PlatformError raised by the size check or by parsing becomes one message that names only
  // the file name, not the whole path.
  try {
    // The limit is given in KiB: 64 * 1024 / 1024 gives 64.
    if (!bytes) raiseFailure("it is larger than " + std::to_string(kMaxPresetFileBytes / 1024) + " KiB");
    return ParsePreset(std::string(bytes->begin(), bytes->end()));
  } catch (const PlatformError& e) {
    raiseFailure("\"" + std::filesystem::path(path).filename().string() +
                 "\" is not a parameter file: " + e.what() + ". No parameter was changed.");
  }
}

void WritePresetFile(const std::string& path, const EffectSettings& settings) {
  std::string text = FormatPreset(settings);
  imageio::WriteFileBytes(path, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string PresetFileName(const std::string& chosen) {
  // The comparison is case-sensitive: "a.OLR" becomes "a.OLR.olr".
  return chosen.ends_with(".olr") ? chosen : chosen + ".olr";
}

}  // namespace ol
