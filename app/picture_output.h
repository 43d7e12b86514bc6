#pragma once
// Writing the drawing to a file: the encoder settings of the save commands
// and a write that replaces the old file only once the new one is whole.
#include <cstdint>
#include <string>
#include <vector>

#include "app/save_names.h"
#include "platform/raster.h"

namespace ol {

constexpr int kSaveJpegQuality = 92;

// JPEG at quality 92 with the resolution in its JFIF header; PNG as 8-bit
// RGBA, every alpha 255; BMP as the 24-bit raster.
std::vector<std::uint8_t> EncodeForSave(const Raster& drawing, SaveFormat format, int dpi);

// Raises with the reason when the file cannot be written; an existing file
// of that name is then left as it was.
void SaveDrawing(const Raster& drawing, const std::string& path, SaveFormat format, int dpi);

}  // namespace ol
