#pragma once
// Reading and writing picture files as 24-bit rasters. Decoders never trust
// the file: a corrupt, truncated or oversized picture raises BadPicture and
// yields no raster.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/raster.h"

namespace ol::imageio {

enum class Format { Unknown, Jpeg, Png, Bmp, Gif };

// Decoded pictures beyond this many pixels are refused before any pixel
// memory is taken.
constexpr std::int64_t kMaxDecodePixels = 250'000'000;

// From the first bytes of the file, whatever its name says.
Format SniffFormat(std::span<const std::uint8_t> bytes);

Raster Decode(std::span<const std::uint8_t> bytes);
// With the format chosen by the caller (by the file's extension, say): bytes
// of another format raise BadPicture from that format's decoder.
Raster DecodeAs(Format format, std::span<const std::uint8_t> bytes);

enum class PngChannels { Rgba, Rgb };
std::vector<std::uint8_t> EncodeJpeg(const Raster& r, int quality);
std::vector<std::uint8_t> EncodePng(const Raster& r, PngChannels channels);
std::vector<std::uint8_t> EncodeBmp(const Raster& r);

// Whole-file helpers. Reading a missing file raises FileNotFound; writing
// goes to a temporary name first, so a failed write leaves no partial file.
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);
Raster ReadPicture(const std::string& path);

}  // namespace ol::imageio
