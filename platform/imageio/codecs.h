#pragma once
// The decoders behind Decode, and the size check they all make before
// taking any pixel memory.
#include <cstdint>
#include <span>

#include "platform/raster.h"

namespace ol::imageio {

Raster DecodeJpeg(std::span<const std::uint8_t> bytes);
Raster DecodePng(std::span<const std::uint8_t> bytes);
Raster DecodeBmp(std::span<const std::uint8_t> bytes);
Raster DecodeGif(std::span<const std::uint8_t> bytes);

// Raises BadPicture for a declared size with no pixels or past the raster
// limits; format names the codec in the message.
void CheckDeclaredSize(const char* format, std::int64_t width, std::int64_t height);
// Whether decoding would take far more memory than the file holds (over
// 64 MB, and over 64 times the file): such a file's data is checked whole
// before that memory is taken.
bool FarMoreThanTheFile(std::size_t fileBytes, std::int64_t memoryBytes);
std::int64_t PictureBytes(std::int64_t width, std::int64_t height);
// Raises BadPicture when the file's data defines too little of a large
// picture (over 16 MB of pixels, more than an eighth of it left white):
// writers code every row of such a picture, and a small file must not make
// the program pay for a large one. Smaller pictures, sparse icons, pass.
void CheckMostlyDefined(const char* format, std::int64_t definedPixels, std::int64_t width,
                        std::int64_t height);
// The white raster a decoder fills, taken once the file has shown that it
// holds the picture's data.
Raster PictureToFill(std::int64_t width, std::int64_t height);

}  // namespace ol::imageio
