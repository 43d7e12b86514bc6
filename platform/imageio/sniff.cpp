/*
 * Chooses a decoder by the file's leading bytes, and holds the size and memory checks that the
 * decoders share. These are a refusal of declared sizes that are empty or past the raster limits,
 * and a test of whether memory would far exceed the file. There is also a refusal of large
 * pictures whose data defines too few pixels.
 */
#include <string>

#include "platform/imageio/codecs.h"
#include "platform/imageio/imageio.h"

namespace ol::imageio {

namespace {

bool HasAt(std::span<const std::uint8_t> bytes, std::size_t at, std::string_view tag) {
  if (bytes.size() < at + tag.size()) return false;
  for (std::size_t i = 0; i < tag.size(); ++i)
    if (bytes[at + i] != static_cast<std::uint8_t>(tag[i])) return false;
  return true;
}

}  // namespace

Format SniffFormat(std::span<const std::uint8_t> bytes) {
  if (HasAt(bytes, 0, "BM")) return Format::Bmp;
  if (HasAt(bytes, 0, "GIF")) return Format::Gif;
  // The PNG signature has these letters after its first byte.
  if (HasAt(bytes, 1, "PNG")) return Format::Png;
  if (HasAt(bytes, 0, "\xFF\xD8")) return Format::Jpeg;
  return Format::Unknown;
}

Raster DecodeAs(Format format, std::span<const std::uint8_t> bytes) {
  switch (format) {
    case Format::Jpeg: return DecodeJpeg(bytes);
    case Format::Png: return DecodePng(bytes);
    case Format::Bmp: return DecodeBmp(bytes);
    case Format::Gif: return DecodeGif(bytes);
    case Format::Unknown: break;
  }
  // Unknown, and a value outside the enum, end here.
  raiseBadPicture("Unrecognized file format!");
}

Raster Decode(std::span<const std::uint8_t> bytes) { return DecodeAs(SniffFormat(bytes), bytes); }

#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION) && !defined(OL_FUZZ_UNCAPPED)
// Larger pictures only make a fuzzer slow: sizes past this are refused, while
// either side alone may still reach its limit.
void RefuseSlowForFuzzing(const char* format, std::int64_t width, std::int64_t height, std::int64_t pixels) {
  if (width * height > pixels)
    raiseBadPicture(std::string("The ") + format + " picture is too large for fuzzing (" +
                    std::to_string(width) + " x " + std::to_string(height) + ")");
}
#endif

void CheckDeclaredSize(const char* format, std::int64_t width, std::int64_t height) {
  std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0)
    raiseBadPicture(std::string("The ") + format + " picture declares no pixels (" + size + ")");
  if (!WithinRasterLimits(width, height))
    raiseBadPicture(std::string("The ") + format + " picture is too large to open: " +
                    PastRasterLimitsText(width, height));
#if defined(FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION) && !defined(OL_FUZZ_UNCAPPED)
  RefuseSlowForFuzzing(format, width, height, kRowPixels * 128);
#endif
}

bool FarMoreThanTheFile(std::size_t fileBytes, std::int64_t memoryBytes) {
  // Only memory past 64 MiB counts, and then only past 64 times the file: 128 MiB against a 1 MiB
  // file is far more (128 MiB / 64 = 2 MiB > 1 MiB), against a 3 MiB file it is not.
  constexpr std::int64_t kLarge = std::int64_t{64} << 20, kFarMore = 64;
  return memoryBytes > kLarge && memoryBytes / kFarMore > std::int64_t(fileBytes);
}

std::int64_t PictureBytes(std::int64_t width, std::int64_t height) {
  return width * height * std::int64_t(sizeof(Bgr));
}

void CheckMostlyDefined(const char* format, std::int64_t definedPixels, std::int64_t width,
                        std::int64_t height) {
  constexpr std::int64_t kSmallPicture = std::int64_t{16} << 20;
  const std::int64_t pixels = width * height;
  // Pictures of at most 16 MiB pass, as do those with at least seven eighths defined. At 8000 x
  // 4000 (32,000,000 pixels), 28,000,000 defined pixels are needed, and 12,000,000 would report 37
  // %.
  if (PictureBytes(width, height) <= kSmallPicture || definedPixels >= pixels - pixels / 8) return;
  raiseBadPicture(std::string("Cannot read the ") + format + " picture: its data defines only " +
                  std::to_string(definedPixels * 100 / pixels) + " % of its " + std::to_string(width) +
                  " x " + std::to_string(height) + " pixels");
}

// The JPEG and PNG decoders call this only after CheckDeclaredSize has accepted the size.
Raster PictureToFill(std::int64_t width, std::int64_t height) { return Raster(int(width), int(height)); }

}  // namespace ol::imageio
