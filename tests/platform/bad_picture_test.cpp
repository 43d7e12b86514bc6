// Damaged files of every format: each raises BadPicture, none crashes or
// reads outside the file (the sanitizer build runs these).
#include <gtest/gtest.h>
#include <zlib.h>

#include <climits>
#include <functional>
#include <string>

#include "platform/imageio/imageio.h"
#include "tests/platform/picture_files.h"
#include "tests/test_support.h"

namespace ol::imageio {
namespace {

using test::Bytes;

// Holds an encoded file, a name for messages, and the format it is decoded as.
struct Sample {
  const char* name;
  Format format;
  Bytes bytes;
};

// Lays the raster out row by row as R, G, B bytes, the order the JPEG writer is given with
// JCS_RGB.
Bytes RgbSamples(const Raster& r) {
  Bytes out;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) out.insert(out.end(), {r.at(x, y).r, r.at(x, y).g, r.at(x, y).b});
  return out;
}

// Eight indices as a literal, then a run of sixteen; the last row ends the picture.
Bytes Rle8Sample(int height) {
  test::BmpSpec spec{.width = 24, .height = height, .bitsPerPixel = 8, .compression = 1,
                     .palette = {kBlack, kWhite, Bgr{0, 0, 255}, Bgr{0, 255, 0}}};
  for (int y = 0; y < height; ++y) {
    // The escape 0, 8 is followed by eight indices, then a run of 16 of index y mod 4, so 8 + 16 =
    // 24 fills the whole width.
    spec.pixels.insert(spec.pixels.end(), {0, 8, 0, 1, 2, 3, 0, 1, 2, 3, 16, std::uint8_t(y % 4)});
    // The escape 0, 0 closes each row but the last, which closes with 0, 1.
    spec.pixels.insert(spec.pixels.end(), {0, std::uint8_t(y + 1 == height ? 1 : 0)});
  }
  return test::BuildBmp(spec);
}

Bytes GifSample(bool interlaced) {
  test::GifFrame frame{.width = 24, .height = 16, .interlaced = interlaced};
  // The indices cycle 0, 3, 2, 1 through the four-colour table.
  for (int i = 0; i < 24 * 16; ++i) frame.indices.push_back(std::uint8_t(i * 7 % 4));
  return test::WriteGif(24, 16, {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, {frame});
}

Bytes InterlacedPalettePng() {
  test::PngSpec spec{.width = 24, .height = 16, .colorType = PNG_COLOR_TYPE_PALETTE, .interlaced = true,
                     .palette = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}}, .alphas = {255, 128}};
  for (int i = 0; i < 24 * 16; ++i) spec.rows.push_back(std::uint8_t(i % 3));
  return test::WritePng(spec);
}

const std::vector<Sample>& Samples() {
  // Built once on first use and shared by every case.
  static const std::vector<Sample> samples = [] {
    Raster picture = test::MakeTestPicture(24, 16);
    return std::vector<Sample>{
        {"baseline JPEG", Format::Jpeg, EncodeJpeg(picture, 90)},
        {"progressive JPEG", Format::Jpeg, test::WriteJpeg(24, 16, 3, JCS_RGB, RgbSamples(picture), true)},
        {"RGB PNG", Format::Png, EncodePng(picture, PngChannels::Rgb)},
        {"interlaced palette PNG", Format::Png, InterlacedPalettePng()},
        {"24-bit BMP", Format::Bmp, EncodeBmp(picture)},
        {"RLE8 BMP", Format::Bmp, Rle8Sample(16)},
        {"GIF", Format::Gif, GifSample(false)},
        {"interlaced GIF", Format::Gif, GifSample(true)},
    };
  }();
  return samples;
}

// Decoding either succeeds or raises BadPicture; any other outcome fails.
// Returns whether it raised, with the message.
bool RaisesBadPicture(Format format, const Bytes& bytes, std::string* message = nullptr) {
  // A PlatformError of another kind still returns true but fails the expectation. Any other
  // exception leaves this function and fails the case.
  try {
    DecodeAs(format, bytes);
    return false;
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::BadPicture) << e.what();
    if (message) *message = e.what();
    return true;
  }
}

TEST(BadPicture, SamplesDecode) {
  for (const Sample& s : Samples()) EXPECT_FALSE(RaisesBadPicture(s.format, s.bytes)) << s.name;
}

// Every cut, from an empty file to one missing its last two bytes (a GIF
// does not need its one-byte trailer once the first frame is read).
TEST(BadPicture, EveryTruncationRaises) {
  // Lengths run from 0 to size - 2, so a 100-byte sample is cut 99 ways.
  for (const Sample& s : Samples())
    for (std::size_t length = 0; length + 2 <= s.bytes.size(); ++length)
      EXPECT_TRUE(RaisesBadPicture(s.format, Bytes(s.bytes.begin(), s.bytes.begin() + length)))
          << s.name << " cut to " << length << " of " << s.bytes.size() << " bytes";
}

// Some flips are harmless (a colour, a density); none may crash. (Middle
// bits of a size field can declare a huge but valid run-length picture,
// which is only slow.)
TEST(BadPicture, FlippedHeaderBytesDecodeOrRaise) {
  // Each of the first 120 bytes, or every byte of a shorter file, is flipped wholly (0xFF) and in
  // its lowest bit (0x01). Either outcome passes, provided any error raised is BadPicture.
  for (const Sample& s : Samples())
    for (std::size_t at = 0; at < std::min<std::size_t>(s.bytes.size(), 120); ++at)
      for (std::uint8_t mask : {0xFF, 0x01}) {
        Bytes damaged = s.bytes;
        damaged[at] ^= mask;
        RaisesBadPicture(s.format, damaged);
      }
}

// Writes the low size bytes of v, most significant first; for example, 65500 over two bytes is FF
// DC.
void PutBE(Bytes& b, std::size_t at, std::uint32_t v, int size) {
  for (int i = 0; i < size; ++i) b[at + i] = std::uint8_t(v >> (8 * (size - 1 - i)));
}

// Returns the index just past the first FF marker pair. After the SOF0 marker, the precision
// follows at +2, the height at +3 and the width at +5. With no marker, the case fails and 0 is
// returned.
std::size_t AfterJpegMarker(const Bytes& b, std::uint8_t marker) {
  for (std::size_t i = 0; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == marker) return i + 2;
  ADD_FAILURE() << "no marker";
  return 0;
}

// The IHDR chunk starts at byte 8; its fields at 16 and its CRC at 29.
void SetPngHeader(Bytes& b, std::size_t at, std::uint32_t v, int size) {
  PutBE(b, at, v, size);
  // The CRC is taken over the 17 bytes from offset 12, which are the chunk type and its 13 data
  // bytes. This lets the damaged field pass the CRC check and reach the header checks.
  PutBE(b, 29, std::uint32_t(crc32(0, b.data() + 12, 17)), 4);
}

struct Damage {
  const char* name;
  Format format;
  std::function<void(Bytes&)> apply;
  // The empty default is found in any message, so for such damages only the BadPicture kind is
  // checked.
  const char* message = "";  // a part of the expected message
};

TEST(BadPicture, DamagedHeadersRaiseWithAClearMessage) {
  Raster picture = test::MakeTestPicture(24, 16);
  const Bytes jpeg = EncodeJpeg(picture, 90), png = EncodePng(picture, PngChannels::Rgb), bmp = EncodeBmp(picture),
              gif = GifSample(false);
  // These are the offsets just past the frame header and Huffman table markers; the damages below
  // write relative to them.
  const std::size_t sof = AfterJpegMarker(jpeg, 0xC0), dht = AfterJpegMarker(jpeg, 0xC4);
  constexpr std::size_t kGifImage = 13 + 4 * 3;  // after the screen and a four-colour table
  // The image separator 0x2C must open the frame descriptor here, or the GIF offsets below would
  // miss their fields.
  ASSERT_EQ(gif[kGifImage], 0x2C);
  // Builds a damage that writes a 4-byte little-endian value at a BMP header offset. Offset 10 is
  // the pixel data offset, 14 the header size, 18 the width, 22 the height and 30 the compression.
  auto bmp32 = [](std::size_t at, std::uint32_t v) {
    return [=](Bytes& b) { test::PutLE(b, at, v, 4); };
  };
  const Damage damages[] = {
      {"JPEG without its start marker", Format::Jpeg, [](Bytes& b) { b[1] = 0; }, "Not a JPEG file"},
      {"JPEG of zero height", Format::Jpeg, [&](Bytes& b) { PutBE(b, sof + 3, 0, 2); }},
      {"JPEG of 65500 x 65500", Format::Jpeg, [&](Bytes& b) { PutBE(b, sof + 3, 65500, 2), PutBE(b, sof + 5, 65500, 2); },
       "too large"},
      {"JPEG of 12-bit samples", Format::Jpeg, [&](Bytes& b) { b[sof + 2] = 12; }, "precision"},
      {"JPEG with an undefined quantisation table", Format::Jpeg, [&](Bytes& b) { b[sof + 10] = 3; }},
      {"JPEG with a bogus Huffman table", Format::Jpeg, [&](Bytes& b) { std::fill_n(b.begin() + dht + 3, 16, 0xFF); }},
      {"PNG with a damaged signature", Format::Png, [](Bytes& b) { b[3] = 'X'; }},
      {"PNG header with a wrong CRC", Format::Png, [](Bytes& b) { b[20] ^= 1; }, "CRC"},
      {"PNG of zero width", Format::Png, [](Bytes& b) { SetPngHeader(b, 16, 0, 4); }},
      {"PNG of 2^31 width", Format::Png, [](Bytes& b) { SetPngHeader(b, 16, 0x80000000u, 4); }},
      {"PNG of 1000000 x 1000000", Format::Png,
       [](Bytes& b) { SetPngHeader(b, 16, 1000000, 4), SetPngHeader(b, 20, 1000000, 4); }, "too large"},
      {"PNG of bit depth 3", Format::Png, [](Bytes& b) { SetPngHeader(b, 24, 3, 1); }},
      {"PNG of colour type 5", Format::Png, [](Bytes& b) { SetPngHeader(b, 25, 5, 1); }},
      {"PNG with a damaged zlib stream", Format::Png,
       [](Bytes& b) {
         b[41] = 0;  // the first IDAT's data begins at 33 + 8
         // The first IDAT's length, read big-endian from offset 33, places its CRC right after the
         // data.
         std::uint32_t length = std::uint32_t(b[33]) << 24 | b[34] << 16 | b[35] << 8 | b[36];
         // The CRC over type and data is redone, so the decoder meets the broken zlib stream
         // rather than a CRC error.
         PutBE(b, 41 + length, std::uint32_t(crc32(0, b.data() + 37, 4 + length)), 4);
       }},
      {"BMP of zero width", Format::Bmp, bmp32(18, 0)},
      {"BMP of negative width", Format::Bmp, bmp32(18, std::uint32_t(-24))},
      {"BMP of zero height", Format::Bmp, bmp32(22, 0)},
      {"BMP top-down by INT_MIN rows", Format::Bmp, bmp32(22, std::uint32_t(INT_MIN)), "too large"},
      {"BMP of 2^30 x 2^30", Format::Bmp, [](Bytes& b) { test::PutLE(b, 18, 1u << 30, 4), test::PutLE(b, 22, 1u << 30, 4); },
       "too large"},
      {"BMP of 10000 x 10000 holding 16 rows", Format::Bmp,
       [](Bytes& b) { test::PutLE(b, 18, 10000, 4), test::PutLE(b, 22, 10000, 4); }, "pixel data is cut off"},
      {"BMP of 7 bits per pixel", Format::Bmp, [](Bytes& b) { test::PutLE(b, 28, 7, 2); }, "not supported"},
      {"BMP holding a JPEG", Format::Bmp, bmp32(30, 4), "not supported"},
      {"BMP run-length coded at 24 bits", Format::Bmp, bmp32(30, 1), "not supported"},
      {"BMP header of 13 bytes", Format::Bmp, bmp32(14, 13), "not supported"},
      {"BMP header longer than the file", Format::Bmp, bmp32(14, 0xFFFFFFF0u), "cut off"},
      {"BMP pixels past the end", Format::Bmp, bmp32(10, 0x7FFFFFFF), "beyond the end"},
      {"GIF with a damaged signature", Format::Gif, [](Bytes& b) { b[2] = 'X'; }},
      {"GIF screen of 65535 x 65535", Format::Gif,
       [](Bytes& b) { test::PutLE(b, 6, 65535, 2), test::PutLE(b, 8, 65535, 2); }, "too large"},
      {"GIF frame of 65535 x 65535", Format::Gif,
       [&](Bytes& b) { test::PutLE(b, kGifImage + 5, 65535, 2), test::PutLE(b, kGifImage + 7, 65535, 2); },
       "too large"},
      {"GIF frame of zero width", Format::Gif, [&](Bytes& b) { test::PutLE(b, kGifImage + 5, 0, 2); }, "empty"},
      {"GIF without an image", Format::Gif, [&](Bytes& b) { b.resize(kGifImage), b.push_back(0x3B); }, "no picture"},
      {"GIF with an unknown record", Format::Gif, [&](Bytes& b) { b[kGifImage] = 0x2D; }},
      {"GIF with an LZW code size of 12", Format::Gif, [&](Bytes& b) { b[kGifImage + 10] = 12; }},
  };
  for (const Damage& d : damages) {
    // Each damage starts from the clean encoding of its own format.
    const Bytes& original = d.format == Format::Jpeg ? jpeg : d.format == Format::Png ? png
                          : d.format == Format::Bmp  ? bmp
                                                     : gif;
    // Takes a fresh copy per damage, so no change carries over to the next one.
    Bytes damaged = original;
    d.apply(damaged);
    std::string message;
    EXPECT_TRUE(RaisesBadPicture(d.format, damaged, &message)) << d.name;
    EXPECT_NE(message.find(d.message), std::string::npos) << d.name << ": " << message;
  }
}

// Run-length bitmaps of any declared size in a few bytes: end of picture at once.
Bytes EmptyRle8(std::int32_t width, std::int32_t height) {
  // The size goes straight into the header; only the escape 0, 1 follows as pixel data.
  return test::BuildBmp({.width = width, .height = height, .bitsPerPixel = 8, .compression = 1,
                         .palette = {kBlack}, .pixels = {0, 1}});
}

// Every road in decodes through these, so pictures that the routines could
// not carry are refused before their pixel memory is taken.
TEST(BadPicture, SizesPastTheRasterLimitsAreRefusedUpFront) {
  // The limits are inclusive: 32768 columns and 15001 rows still decode, whether alone or with a
  // second row.
  for (auto [w, h] : {std::pair{32768, 1}, {1, 15001}, {32768, 2}}) {
    Raster r = Decode(EmptyRle8(w, h));
    EXPECT_EQ(r.width(), w);
    EXPECT_EQ(r.height(), h);
  }
  Bytes png = EncodePng(test::MakeTestPicture(24, 16), PngChannels::Rgb);
  // A 100 x 20000 picture passes the row limit; SetPngHeader redoes the CRC after each field it
  // writes.
  SetPngHeader(png, 16, 100, 4), SetPngHeader(png, 20, 20000, 4);
  Bytes gif = GifSample(false);
  // Widens the GIF's logical screen to 40000 columns.
  test::PutLE(gif, 6, 40000, 2);
  const Sample cases[] = {
      {"32769 x 1", Format::Bmp, EmptyRle8(32769, 1)},
      {"1 x 15002", Format::Bmp, EmptyRle8(1, 15002)},
      {"250000000 x 1", Format::Bmp, EmptyRle8(250000000, 1)},
      {"100 x 20000", Format::Png, png},
      {"40000 x 16", Format::Gif, gif},
  };
  for (const Sample& c : cases) {
    std::string message;
    EXPECT_TRUE(RaisesBadPicture(c.format, c.bytes, &message)) << c.name;
    // The message names the size as written in each case's name, so those names follow the
    // decoder's w x h wording.
    EXPECT_NE(message.find(std::string("too large to open: ") + c.name +
                           " pixels; the largest size accepted is 32768 x 15001"),
              std::string::npos)
        << message;
  }
}

}  // namespace
}  // namespace ol::imageio
