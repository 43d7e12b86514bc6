#pragma once
// Reading and writing picture files as 24-bit rasters. Decoders never trust
// the file: a corrupt, truncated or oversized picture raises BadPicture and
// yields no raster. A declared size past the raster limits, or a file too
// short to hold the picture it declares, is refused before any pixel memory
// is taken.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/raster.h"

namespace ol::imageio {

enum class Format { Unknown, Jpeg, Png, Bmp, Gif };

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
// As ReadFileBytes, but a file longer than maxBytes is not read: nullopt.
std::optional<std::vector<std::uint8_t>> ReadFileBytesUpTo(const std::string& path, std::size_t maxBytes);
void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes);
Raster ReadPicture(const std::string& path);

}  // namespace ol::imageio
