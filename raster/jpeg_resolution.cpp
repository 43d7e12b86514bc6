/*
 * Reads and patches the JFIF density fields near the start of a JPEG. Each function reads at most
 * 62 bytes into a Head and searches the first 50 of them for the JFIF signature, including its
 * zero byte. All fields are addressed from the signature's offset. Reading returns the big-endian
 * X density. Writing overwrites five bytes from the units byte, but only when all 12 header bytes
 * lie within what was read. The span overload searches a copy of the buffer's head and patches the
 * buffer itself.
 */
#include "raster/jpeg_resolution.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/errors.h"

namespace ol {

namespace {

constexpr std::size_t kSearchBytes = 50;
constexpr char kSignature[] = "JFIF";  // with its terminating zero: five bytes
constexpr std::size_t kSignatureBytes = sizeof kSignature;
// Offsets from the signature start: units at 7, X density at 8..9, Y density at 10..11. 12 is just
// past the Y density.
constexpr std::size_t kUnitsAt = 7, kXDensityAt = 8, kHeaderEnd = 12;
constexpr int kMaxDpi = 2400;

struct CloseFile {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, CloseFile>;

File Open(const std::string& fileName, const char* mode) {
  File f(std::fopen(fileName.c_str(), mode));
  if (!f) raiseFileIO("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
  return f;
}

// The file's first bytes: the search window and the header fields that may
// run past it.
struct Head {
  // The extra bytes let a signature near the end of the window still have its fields read.
  std::uint8_t bytes[kSearchBytes + kHeaderEnd];
  std::size_t length;
};

// The density fields as written: units 1 (dots per inch), X and Y density.
struct DensityFields {
  std::uint8_t bytes[5];
};
DensityFields FieldsFor(int dpi) {
  // For example, dpi 300 gives hi 1 and lo 44. Bits above the low 16 are dropped.
  std::uint8_t hi = std::uint8_t(dpi >> 8), lo = std::uint8_t(dpi);
  return {{1, hi, lo, hi, lo}};
}

Head ReadHead(std::FILE* f) {
  Head head{};
  // A short file leaves length below the buffer size. The checks go by length, not by the zeroed
  // tail.
  head.length = std::fread(head.bytes, 1, sizeof head.bytes, f);
  return head;
}

// Offset of the first signature lying wholly in the search window, or -1.
long FindSignature(const Head& head) {
  // The search range ends at the window, so the whole signature must lie within the first 50
  // bytes.
  std::size_t window = std::min(head.length, kSearchBytes);
  const std::uint8_t* end = head.bytes + window;
  const std::uint8_t* at = std::search(head.bytes, end, kSignature, kSignature + kSignatureBytes);
  return at == end ? -1 : long(at - head.bytes);
}

}  // namespace

int ReadJpegDensity(const std::string& fileName) {
  File f = Open(fileName, "rb");
  Head head = ReadHead(f.get());
  long at = FindSignature(head);
  // Reading needs only the X density bytes, so at + 10 must not exceed length.
  if (at < 0 || std::size_t(at) + kXDensityAt + 2 > head.length) return kDefaultDpi;
  int density = head.bytes[at + kXDensityAt] << 8 | head.bytes[at + kXDensityAt + 1];
  // For example, a density of 0 gives 72 and 5000 gives 2400.
  return std::clamp(density, kDefaultDpi, kMaxDpi);
}

void WriteJpegDensity(const std::string& fileName, int dpi) {
  File f = Open(fileName, "r+b");
  Head head = ReadHead(f.get());
  long at = FindSignature(head);
  if (at < 0 || std::size_t(at) + kHeaderEnd > head.length) return;
  DensityFields fields = FieldsFor(dpi);
  // The flush reports write errors here, since CloseFile discards the result of fclose.
  bool written = std::fseek(f.get(), at + long(kUnitsAt), SEEK_SET) == 0 &&
                 std::fwrite(fields.bytes, 1, sizeof fields.bytes, f.get()) == sizeof fields.bytes &&
                 std::fflush(f.get()) == 0;
  if (!written) raiseFileIO("Cannot write file \"" + fileName + "\". " + std::strerror(errno));
}

void WriteJpegDensity(std::span<std::uint8_t> jpeg, int dpi) {
  Head head{};
  // Only the first 62 bytes of the buffer are copied and searched.
  head.length = std::min(jpeg.size(), sizeof head.bytes);
  std::copy_n(jpeg.begin(), head.length, head.bytes);
  long at = FindSignature(head);
  if (at < 0 || std::size_t(at) + kHeaderEnd > head.length) return;
  DensityFields fields = FieldsFor(dpi);
  std::copy(std::begin(fields.bytes), std::end(fields.bytes), jpeg.begin() + at + long(kUnitsAt));
}

}  // namespace ol
