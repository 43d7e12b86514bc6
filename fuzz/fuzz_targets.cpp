#include "fuzz/fuzz_targets.h"

#include <string>

#include "app/settings_file.h"
#include "automation/script_file.h"
#include "i18n/custom_brush.h"
#include "platform/errors.h"
#include "platform/imageio/imageio.h"
#include "settings/preset_file.h"

namespace ol::fuzz {

namespace {

using Bytes = std::span<const std::uint8_t>;

std::string Text(Bytes bytes) { return std::string(bytes.begin(), bytes.end()); }

template <imageio::Format F>
void DecodeOne(Bytes bytes) {
  imageio::DecodeAs(F, bytes);
}

void DecodeSniffed(Bytes bytes) { imageio::Decode(bytes); }

void ReadPreset(Bytes bytes) { ParsePreset(Text(bytes)); }

// A script read back after writing must give the same grid.
void ReadScript(Bytes bytes) {
  ScriptGrid grid = ParseScript(Text(bytes));
  ScriptGrid again = ParseScript(FormatScript(grid));
  if (FormatScript(again) != FormatScript(grid)) __builtin_trap();
}

void ReadSettings(Bytes bytes) { FormatSettings(ParseSettings(Text(bytes)).values); }

void MakeCustomBrush(Bytes bytes) { CustomBrushTip(imageio::Decode(bytes)); }

template <void (*Read)(Bytes)>
void Refusing(Bytes bytes) {
  try {
    Read(bytes);
  } catch (const PlatformError&) {
  }
}

constexpr Target kTargets[] = {
    {"bmp", Refusing<DecodeOne<imageio::Format::Bmp>>},
    {"png", Refusing<DecodeOne<imageio::Format::Png>>},
    {"gif", Refusing<DecodeOne<imageio::Format::Gif>>},
    {"jpeg", Refusing<DecodeOne<imageio::Format::Jpeg>>},
    {"sniff", Refusing<DecodeSniffed>},
    {"preset", Refusing<ReadPreset>},
    {"script", Refusing<ReadScript>},
    {"settings", Refusing<ReadSettings>},
    {"custom_brush", Refusing<MakeCustomBrush>},
};

}  // namespace

std::span<const Target> Targets() { return kTargets; }

const Target* FindTarget(std::string_view name) {
  for (const Target& t : kTargets)
    if (t.name == name) return &t;
  return nullptr;
}

}  // namespace ol::fuzz
