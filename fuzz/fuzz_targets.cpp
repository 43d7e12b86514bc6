/*
 * Wraps each reader of outside input as a target that takes raw bytes. Picture decoders report the
 * decoded pixel bytes, and the text and brush readers report 0. Refusing turns a PlatformError
 * into 0, so only other failures reach the fuzzer. FindTarget searches the fixed table by name.
 */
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

std::int64_t PixelBytes(const Raster& r) {
  // Width x height x sizeof(Bgr), computed in 64 bits so that large declared sizes do not overflow
  // int.
  return std::int64_t(r.width()) * r.height() * std::int64_t(sizeof(Bgr));
}

template <imageio::Format F>
std::int64_t DecodeOne(Bytes bytes) {
  return PixelBytes(imageio::DecodeAs(F, bytes));
}

std::int64_t DecodeSniffed(Bytes bytes) { return PixelBytes(imageio::Decode(bytes)); }

std::int64_t ReadPreset(Bytes bytes) {
  ParsePreset(Text(bytes));
  return 0;
}

// A script read back after writing must give the same grid.
std::int64_t ReadScript(Bytes bytes) {
  // Round trip: parse, format and parse again; the second formatting must match the first, or the
  // target traps.
  ScriptGrid grid = ParseScript(Text(bytes));
  ScriptGrid again = ParseScript(FormatScript(grid));
  if (FormatScript(again) != FormatScript(grid)) __builtin_trap();
  return 0;
}

std::int64_t ReadSettings(Bytes bytes) {
  // Parses, then formats what was accepted, so the writer also runs on every value the parser lets
  // through.
  FormatSettings(ParseSettings(Text(bytes)).values);
  return 0;
}

std::int64_t MakeCustomBrush(Bytes bytes) {
  // The decoded picture goes straight to the brush builder, and the result is dropped.
  CustomBrushTip(imageio::Decode(bytes));
  return 0;
}

template <std::int64_t (*Read)(Bytes)>
std::int64_t Refusing(Bytes bytes) {
  try {
    return Read(bytes);
  } catch (const PlatformError&) {
    return 0;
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
