// Windows and OS/2 bitmaps, our own code: every field is checked against
// the file's length before it is read.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "platform/imageio/codecs.h"
#include "platform/imageio/imageio.h"

namespace ol::imageio {

namespace {

using Bytes = std::span<const std::uint8_t>;

// Offsets below count from the start of the file, so info-header field k sits at 14 + k: width at
// 18 is the info header's offset 4.
constexpr std::size_t kFileHeaderSize = 14;
constexpr std::size_t kCoreHeaderSize = 12;
constexpr std::size_t kInfoHeaderSize = 40;
// The 40-byte info header plus three 4-byte colour masks; from 56 bytes on the header also holds
// the alpha mask.
constexpr std::size_t kMasksInHeaderSize = 52;

enum Compression : std::uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6 };

[[noreturn]] void Fail(const std::string& why) { raiseBadPicture("Cannot read the BMP picture: " + why); }

// Compares count with what remains after at, so at + count is never formed and cannot overflow:
// size 100, at 90, count 20 fails because 20 > 10.
void Need(Bytes b, std::size_t at, std::size_t count, const char* what) {
  if (at > b.size() || count > b.size() - at) Fail(std::string(what) + " is cut off");
}
// Little-endian reads with no bounds check; every caller has checked the bytes with Need first.
std::uint32_t U16(Bytes b, std::size_t at) { return b[at] | std::uint32_t(b[at + 1]) << 8; }
std::uint32_t U32(Bytes b, std::size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
// The sign of a stored height tells the row order, so 0xFFFFFFFF reads as -1.
std::int32_t I32(Bytes b, std::size_t at) { return static_cast<std::int32_t>(U32(b, at)); }

// One colour channel of a 16- or 32-bit pixel, scaled to 0..255.
class Channel {
 public:
  // shift skips the mask's zero low bits and bits is the width of what remains: 0x03E0 gives shift
  // 5 and bits 5, and a zero mask gives bits 0, so the channel is always 0.
  explicit Channel(std::uint32_t mask = 0)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), bits_(std::bit_width(mask >> shift_)) {}
  std::uint8_t operator()(std::uint32_t pixel) const {
    std::uint32_t v = (pixel & mask_) >> shift_;
    // Wide channels keep their top 8 bits; narrow ones are scaled with rounding: 5 bits gives top
    // 31, so 31 maps to 255 and 16 to (4080 + 15) / 31 = 132.
    if (bits_ >= 8) return std::uint8_t(v >> (bits_ - 8));
    if (bits_ == 0) return 0;
    std::uint32_t top = (1u << bits_) - 1;
    return std::uint8_t((v * 255 + top / 2) / top);
  }

 private:
  std::uint32_t mask_;
  int shift_, bits_;
};

struct Header {
  // 64-bit, so negating the most negative 32-bit height cannot overflow.
  std::int64_t width = 0, height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  std::uint32_t compression = kRgb;
  std::size_t pixelOffset = 0;
  std::array<Bgr, 256> palette{};  // indices past the file's palette are black
  Channel red, green, blue, alpha;  // no alpha mask: opaque
  bool hasAlpha = false;
};

// Other combinations of depth and compression are refused by name; compression 6 carries an alpha
// mask.
void CheckDepthAndCompression(const Header& h) {
  int bpp = h.bitsPerPixel;
  bool ok = false;
  switch (h.compression) {
    case kRgb: ok = bpp == 1 || bpp == 4 || bpp == 8 || bpp == 16 || bpp == 24 || bpp == 32; break;
    case kRle8: ok = bpp == 8; break;
    case kRle4: ok = bpp == 4; break;
    case kBitFields:
    case kAlphaBitFields: ok = bpp == 16 || bpp == 32; break;
    // Fail does not return, so no case falls through.
    default: Fail("compression " + std::to_string(h.compression) + " is not supported");
  }
  if (!ok)
    Fail(std::to_string(bpp) + " bits per pixel with compression " + std::to_string(h.compression) +
         " is not supported");
}

// Reads the masks of a bit-field picture; returns where the palette starts.
// The alpha mask follows the colour masks, in headers long enough to hold
// it or after a short header of an alpha bit-field picture.
std::size_t ReadMasks(Bytes b, std::size_t infoSize, Header& h) {
  // The masks sit right after the 40-byte info header, at 54, and the palette normally starts at
  // the end of the declared header.
  std::size_t at = kFileHeaderSize + kInfoHeaderSize;
  std::size_t after = kFileHeaderSize + infoSize;
  if (h.compression == kBitFields || h.compression == kAlphaBitFields) {
    // The alpha mask is read when the compression promises it or the header is at least 56 bytes
    // long.
    bool alphaMask = h.compression == kAlphaBitFields || infoSize >= kMasksInHeaderSize + 4;
    Need(b, at, alphaMask ? 16 : 12, "the colour masks");
    h.red = Channel(U32(b, at));
    h.green = Channel(U32(b, at + 4));
    h.blue = Channel(U32(b, at + 8));
    if (alphaMask) h.alpha = Channel(U32(b, at + 12));
    // Alpha is only considered where a nonzero alpha mask exists; the pixels are checked later by
    // AnyAlpha.
    h.hasAlpha = alphaMask && U32(b, at + 12) != 0;
    // In a 40-byte header the masks are not part of the header, so the palette follows them: at
    // 66, or at 70 with an alpha mask.
    if (infoSize < kMasksInHeaderSize) after = at + (h.compression == kAlphaBitFields ? 16 : 12);
  } else if (h.bitsPerPixel == 16) {
    // Without masks, 16 bits are 5-5-5 with the top bit unused and 32 bits are 8-8-8 with the top
    // byte ignored; 24-bit and indexed pictures get these masks but never read them.
    h.red = Channel(0x7C00), h.green = Channel(0x03E0), h.blue = Channel(0x001F);
  } else {
    h.red = Channel(0xFF0000), h.green = Channel(0xFF00), h.blue = Channel(0xFF);
  }
  return after;
}

// Only depths up to 8 bits have a palette; a count of 0, or more than the depth allows, means the
// full 2^bpp.
void ReadPalette(Bytes b, std::size_t at, std::uint32_t declared, std::size_t entrySize, Header& h) {
  if (h.bitsPerPixel > 8) return;
  std::uint32_t full = 1u << h.bitsPerPixel;
  std::size_t count = declared == 0 || declared > full ? full : declared;
  // Short palettes are common where no count is given: take what fits before the pixels.
  if (h.pixelOffset > at) count = std::min(count, (h.pixelOffset - at) / entrySize);
  Need(b, at, count * entrySize, "the palette");
  // Entries are blue, green, red, with a fourth unused byte in info headers that entrySize skips.
  for (std::size_t i = 0; i < count; ++i, at += entrySize) h.palette[i] = Bgr{b[at], b[at + 1], b[at + 2]};
}

// The OS/2 header holds unsigned 16-bit sizes, so the picture is never top-down, and no
// compression field, so it stays kRgb; palette entries are three bytes.
void ReadCoreHeader(Bytes b, Header& h) {
  h.width = U16(b, 18);
  h.height = U16(b, 20);
  h.bitsPerPixel = int(U16(b, 24));
  // kRgb alone would accept these depths, and this header has no masks for them.
  if (h.bitsPerPixel == 16 || h.bitsPerPixel == 32) Fail("an OS/2 bitmap cannot have 16 or 32 bits per pixel");
  CheckDepthAndCompression(h);
  ReadPalette(b, kFileHeaderSize + kCoreHeaderSize, 0, 3, h);
}

// Info-header fields: width 18, height 22, bits per pixel 28, compression 30, colours used 46.
void ReadInfoHeader(Bytes b, std::size_t infoSize, Header& h) {
  h.width = I32(b, 18);
  h.height = I32(b, 22);
  h.bitsPerPixel = int(U16(b, 28));
  h.compression = U32(b, 30);
  CheckDepthAndCompression(h);
  // ReadMasks runs first, since it gives where the palette starts.
  ReadPalette(b, ReadMasks(b, infoSize, h), U32(b, 46), 4, h);
}

Header ReadHeader(Bytes b) {
  // Enough for the file header and the header-size field that follows it; the pixel offset is at
  // 10.
  Need(b, 0, kFileHeaderSize + 4, "the header");
  Header h;
  h.pixelOffset = U32(b, 10);
  std::size_t infoSize = U32(b, kFileHeaderSize);
  // Only the 12-byte OS/2 header or a header of 40 bytes or more is read; fields beyond those used
  // here are ignored.
  if (infoSize != kCoreHeaderSize && infoSize < kInfoHeaderSize)
    Fail("a header of " + std::to_string(infoSize) + " bytes is not supported");
  // With the whole declared header present, every fixed-offset read in both header readers lies
  // inside the file.
  Need(b, kFileHeaderSize, infoSize, "the header");
  if (infoSize == kCoreHeaderSize) ReadCoreHeader(b, h);
  else ReadInfoHeader(b, infoSize, h);
  // A negative height means rows are stored top first.
  h.topDown = h.height < 0;
  if (h.topDown) h.height = -h.height;
  // Checked after the sign is removed, so a zero or negative width is refused here.
  CheckDeclaredSize("BMP", h.width, h.height);
  // Keeps the later subspan of the pixel data inside the file.
  if (h.pixelOffset > b.size()) Fail("the pixel data lies beyond the end of the file");
  return h;
}

// Writes pixels of file row y (counted as stored) into the raster.
class RowWriter {
 public:
  RowWriter(Raster& r, bool topDown) : r_(r), topDown_(topDown) {}
  // Stored rows are bottom first unless top-down: stored row 0 becomes raster row height - 1.
  Bgr* row(std::int64_t y) { return r_.scanLine(int(topDown_ ? y : r_.height() - 1 - y)); }

 private:
  Raster& r_;
  bool topDown_;
};

// Pixels are packed from the high bits down: with 4 bits, x = 3 is bit 12, byte 1, shifted by 0,
// the low nibble; with 1 bit, x = 0 is shifted by 7.
void DecodeIndexedRow(const std::uint8_t* src, Bgr* dst, int width, const Header& h) {
  int bpp = h.bitsPerPixel;
  for (int x = 0; x < width; ++x) {
    std::size_t bit = std::size_t(x) * bpp;
    unsigned index = (src[bit / 8] >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
    dst[x] = h.palette[index];
  }
}

// A channel laid over white by its alpha, rounded as PNG transparency is.
std::uint8_t OverWhite(std::uint8_t value, std::uint8_t alpha) {
  // value * alpha + 255 * (255 - alpha) is divided by 255 with rounding through the +128 and
  // shift-by-8 steps: alpha 0 gives 255, and alpha 255 with value 100 gives 100.
  unsigned t = unsigned(value) * alpha + 255u * (255u - alpha) + 128u;
  return std::uint8_t((t + (t >> 8)) >> 8);
}

std::uint32_t MaskedPixel(const std::uint8_t* row, int x, bool wide) {
  // Pixels are 2 or 4 little-endian bytes.
  const std::uint8_t* p = row + x * (wide ? 4 : 2);
  std::uint32_t px = p[0] | std::uint32_t(p[1]) << 8;
  if (wide) px |= std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
  return px;
}

void DecodeMaskedRow(const std::uint8_t* src, Bgr* dst, int width, const Header& h) {
  bool wide = h.bitsPerPixel == 32;
  for (int x = 0; x < width; ++x) {
    std::uint32_t px = MaskedPixel(src, x, wide);
    // Bgr is filled blue first, each channel taken from its own mask.
    Bgr c{h.blue(px), h.green(px), h.red(px)};
    if (h.hasAlpha) {
      std::uint8_t a = h.alpha(px);
      c = Bgr{OverWhite(c.b, a), OverWhite(c.g, a), OverWhite(c.r, a)};
    }
    dst[x] = c;
  }
}

// Rows are padded to whole 4-byte words: width 3 at 24 bits gives (72 + 31) / 32 * 4 = 12 bytes.
std::int64_t RowStride(const Header& h) { return (h.width * h.bitsPerPixel + 31) / 32 * 4; }

// The last row's padding may be missing; its pixels may not.
void NeedUncompressedRows(Bytes b, const Header& h) {
  // For width 3 at 24 bits the last row needs 9 bytes, so the check asks for (height - 1) * 12 +
  // 9; a height of at least 1 comes from CheckDeclaredSize.
  std::int64_t lastRow = (h.width * h.bitsPerPixel + 7) / 8;
  Need(b, h.pixelOffset, std::size_t((h.height - 1) * RowStride(h) + lastRow), "the pixel data");
}

const std::uint8_t* StoredRow(Bytes b, const Header& h, std::int64_t y) {
  // No check here; NeedUncompressedRows has shown every row lies in the file.
  return b.data() + h.pixelOffset + y * RowStride(h);
}

// Writers that leave the alpha channel unused store it as zero: such a
// picture is opaque, not wholly transparent.
bool AnyAlpha(Bytes b, const Header& h) {
  // Stops at the first pixel with nonzero alpha; when every alpha is zero the picture is treated
  // as opaque.
  for (std::int64_t y = 0; y < h.height; ++y)
    for (int x = 0; x < int(h.width); ++x)
      if (h.alpha(MaskedPixel(StoredRow(b, h, y), x, h.bitsPerPixel == 32)) != 0) return true;
  return false;
}

// The header is a copy, so clearing hasAlpha here does not reach the caller's.
void DecodeUncompressed(Bytes b, Header h, Raster& r) {
  if (h.hasAlpha) h.hasAlpha = AnyAlpha(b, h);
  RowWriter rows(r, h.topDown);
  int width = r.width();
  for (std::int64_t y = 0; y < h.height; ++y) {
    const std::uint8_t* src = StoredRow(b, h, y);
    Bgr* dst = rows.row(y);
    if (h.bitsPerPixel <= 8) DecodeIndexedRow(src, dst, width, h);
    else if (h.bitsPerPixel == 24) std::memcpy(dst, src, std::size_t(width) * 3);
    else DecodeMaskedRow(src, dst, width, h);
  }
}

// Run-length pictures: runs, literal runs, end of line, end of picture and
// jumps. Pixels that no code reaches stay white; runs past the row's end are
// clipped. Without a raster the codes are only followed, which finds data
// that is cut off, or that defines little of a large picture, before the
// picture's memory is taken. Codes only move forward, so no pixel is
// defined twice.
class RleDecoder {
 public:
  // data_ starts at the pixel offset, which ReadHeader kept inside the file; h_ is a reference, so
  // the header must outlive the decoder.
  RleDecoder(Bytes b, const Header& h, Raster* r)
      : data_(b.subspan(h.pixelOffset)), h_(h), raster_(r), nibbles_(h.compression == kRle4) {}

  void run() {
    // Codes are read in pairs: count > 0 is a run; 0 then 0 ends a line, 0 then 1 ends the
    // picture, 0 then 2 jumps, and 0 then n of 3 or more is a literal of n pixels. Reaching the
    // last row also ends decoding.
    while (y_ < h_.height) {
      std::uint8_t count = next(), value = next();
      if (count > 0) repeat(count, value);
      else if (value == 0) x_ = 0, ++y_;
      else if (value == 1) return;
      else if (value == 2) jump();
      else literal(value);
    }
  }
  std::int64_t definedPixels() const { return defined_; }

 private:
  std::uint8_t next() {
    // A cut-off stream fails here, already during the pass without a raster.
    if (at_ >= data_.size()) Fail("the run-length data is cut off");
    return data_[at_++];
  }
  void put(unsigned index) {
    // Pixels past the row's end are skipped but still advance x; the loop's row check keeps y
    // inside the picture whenever put runs.
    if (x_ < h_.width) {
      if (raster_) RowWriter(*raster_, h_.topDown).row(y_)[x_] = h_.palette[index];
      ++defined_;
    }
    ++x_;
  }
  void repeat(int count, std::uint8_t value) {
    // In 4-bit runs the value's nibbles alternate, high first: 0x12 with count 3 gives 1, 2, 1.
    for (int i = 0; i < count; ++i) put(nibbles_ ? (i % 2 ? value & 15 : value >> 4) : value);
  }
  void jump() {
    // Both offsets are unsigned bytes, so a jump only moves forward.
    std::uint8_t dx = next(), dy = next();
    x_ += dx;
    y_ += dy;
  }
  void literal(int count) {
    // A literal's bytes are padded to an even count: 5 pixels in 4-bit mode take 3 bytes, read as
    // 4, and 3 pixels in 8-bit mode take 4.
    std::size_t bytes = nibbles_ ? std::size_t(count + 1) / 2 : std::size_t(count);
    Need(data_, at_, bytes + bytes % 2, "the run-length data");
    const std::uint8_t* src = data_.data() + at_;
    for (int i = 0; i < count; ++i) put(nibbles_ ? (i % 2 ? src[i / 2] & 15 : src[i / 2] >> 4) : src[i]);
    at_ += bytes + bytes % 2;
  }

  Bytes data_;
  const Header& h_;
  Raster* raster_;
  bool nibbles_;
  std::size_t at_ = 0;
  std::int64_t x_ = 0, y_ = 0, defined_ = 0;
};

Raster DecodeRunLength(Bytes b, const Header& h) {
  RleDecoder codes(b, h, nullptr);
  codes.run();
  // The first pass has only followed the codes; too few defined pixels fail before the picture's
  // memory is taken.
  CheckMostlyDefined("BMP", codes.definedPixels(), h.width, h.height);
  // Starts white, so pixels no code reaches stay white.
  Raster r = PictureToFill(h.width, h.height);
  RleDecoder(b, h, &r).run();
  return r;
}

// Little-endian writers matching U16 and U32.
void PutU16(std::uint8_t* p, std::uint32_t v) { p[0] = std::uint8_t(v), p[1] = std::uint8_t(v >> 8); }
void PutU32(std::uint8_t* p, std::uint32_t v) { PutU16(p, v), PutU16(p + 2, v >> 16); }

}  // namespace

Raster DecodeBmp(Bytes bytes) {
  // The two-byte signature is checked before any header field is read.
  if (bytes.size() < 2 || bytes[0] != 'B' || bytes[1] != 'M') Fail("not a BMP file");
  Header h = ReadHeader(bytes);
  if (h.compression == kRle8 || h.compression == kRle4) return DecodeRunLength(bytes, h);
  // The pixel data is checked before the raster is taken.
  NeedUncompressedRows(bytes, h);
  Raster r = PictureToFill(h.width, h.height);
  DecodeUncompressed(bytes, h, r);
  return r;
}

// Writes a bottom-up, uncompressed 24-bit picture with a 40-byte info header; fields not written,
// compression included, stay zero from the vector's initial value, and zero compression is kRgb.
std::vector<std::uint8_t> EncodeBmp(const Raster& r) {
  if (r.empty()) raiseFailure("Cannot write an empty picture as BMP");
  constexpr std::size_t kHeaders = kFileHeaderSize + kInfoHeaderSize;
  // Rows are padded to 4 bytes: width 3 gives 12, width 1 gives 4.
  std::size_t stride = (std::size_t(r.width()) * 3 + 3) / 4 * 4;
  std::size_t imageSize = stride * std::size_t(r.height());
  // The file size must fit the header's 32-bit size field.
  if (kHeaders + imageSize > UINT32_MAX) raiseFailure("The picture is too large for a BMP file");
  std::vector<std::uint8_t> out(kHeaders + imageSize);
  std::uint8_t* p = out.data();
  p[0] = 'B', p[1] = 'M';
  PutU32(p + 2, std::uint32_t(out.size()));
  PutU32(p + 10, kHeaders);
  PutU32(p + 14, kInfoHeaderSize);
  PutU32(p + 18, std::uint32_t(r.width()));
  PutU32(p + 22, std::uint32_t(r.height()));
  // One plane and 24 bits per pixel.
  PutU16(p + 26, 1);
  PutU16(p + 28, 24);
  PutU32(p + 34, std::uint32_t(imageSize));
  // A positive height means bottom first, so raster row y goes to stored row height - 1 - y.
  for (int y = 0; y < r.height(); ++y)
    std::memcpy(p + kHeaders + std::size_t(r.height() - 1 - y) * stride, r.scanLine(y), std::size_t(r.width()) * 3);
  return out;
}

}  // namespace ol::imageio
