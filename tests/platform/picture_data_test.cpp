// Files that declare a large picture but hold too little data for it are
// refused before its pixel memory is taken, whatever the format; a JPEG of
// too many scans is refused before it costs minutes.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <new>

#include "platform/imageio/imageio.h"
#include "tests/platform/picture_files.h"
#include "tests/test_support.h"

namespace ol::imageio {
namespace {

using test::Bytes;

// The largest picture accepted: 1.4 GB of pixels.
constexpr int kWide = 32768, kTall = 15001;

void PutBE(Bytes& b, std::uint32_t v) {
  for (int i = 3; i >= 0; --i) b.push_back(std::uint8_t(v >> (8 * i)));
}
void PutLE16(Bytes& b, int v) { b.insert(b.end(), {std::uint8_t(v), std::uint8_t(v >> 8)}); }

// A header, then an image data chunk that declares 1000 bytes and holds two.
Bytes PngWithDataCutShort() {
  Bytes b = {0x89, 'P', 'N', 'G', 13, 10, 26, 10};
  Bytes header = {'I', 'H', 'D', 'R'};
  PutBE(header, kWide), PutBE(header, kTall);
  header.insert(header.end(), {8, PNG_COLOR_TYPE_RGB, 0, 0, 0});
  PutBE(b, 13);
  b.insert(b.end(), header.begin(), header.end());
  PutBE(b, std::uint32_t(crc32(0, header.data(), uInt(header.size()))));
  PutBE(b, 1000);
  b.insert(b.end(), {'I', 'D', 'A', 'T', 0x78, 0x9C});
  return b;
}

void PutChunk(Bytes& png, const char* type, const Bytes& data) {
  Bytes chunk(type, type + 4);
  chunk.insert(chunk.end(), data.begin(), data.end());
  PutBE(png, std::uint32_t(data.size()));
  png.insert(png.end(), chunk.begin(), chunk.end());
  PutBE(png, std::uint32_t(crc32(0, chunk.data(), uInt(chunk.size()))));
}

// A 1-bit picture of the largest size, whose image data has the length its
// rows could deflate to but ends after the first megabyte of them.
Bytes PngWhoseDataEndsEarly() {
  Bytes b = {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, header;
  PutBE(header, kWide), PutBE(header, kTall);
  header.insert(header.end(), {1, PNG_COLOR_TYPE_GRAY, 0, 0, 0});
  PutChunk(b, "IHDR", header);
  Bytes rows(1 << 20), data(compressBound(uLong(rows.size())));
  uLongf length = data.size();
  compress(data.data(), &length, rows.data(), uLong(rows.size()));
  data.resize(64000);
  PutChunk(b, "IDAT", data);
  PutChunk(b, "IEND", {});
  return b;
}

// A screen of the largest size and a frame of the given size at its corner,
// with the given LZW data (code size 2) in one sub-block.
Bytes GifOnALargeScreen(int frameWidth, int frameHeight, const Bytes& data) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  PutLE16(b, kWide), PutLE16(b, kTall);
  b.insert(b.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255, 0x2C});
  PutLE16(b, 0), PutLE16(b, 0), PutLE16(b, frameWidth), PutLE16(b, frameHeight);
  b.insert(b.end(), {0, 2, std::uint8_t(data.size())});
  b.insert(b.end(), data.begin(), data.end());
  b.insert(b.end(), {0, 0x3B});
  return b;
}

// Twelve runs of 255 pixels and no end of picture.
Bytes RleWithDataCutShort() {
  test::BmpSpec spec{
      .width = kWide, .height = kTall, .bitsPerPixel = 8, .compression = 1, .palette = {kBlack, kWhite}};
  for (int i = 0; i < 12; ++i) spec.pixels.insert(spec.pixels.end(), {255, 1});
  return test::BuildBmp(spec);
}

std::size_t AfterMarker(const Bytes& b, std::uint8_t marker) {
  for (std::size_t i = 0; i + 1 < b.size(); ++i)
    if (b[i] == 0xFF && b[i + 1] == marker) return i + 2;
  ADD_FAILURE() << "no marker";
  return 0;
}

// An 8 x 8 picture whose frame header declares the largest size.
Bytes JpegDeclaringTheLargestSize() {
  Bytes b = EncodeJpeg(test::MakeTestPicture(8, 8), 90);
  std::size_t sof = AfterMarker(b, 0xC0);
  b[sof + 3] = kTall >> 8, b[sof + 4] = kTall & 255, b[sof + 5] = kWide >> 8, b[sof + 6] = kWide & 255;
  return b;
}

// A gray 16384 x 5500 picture (270 MB) coded with one-bit codes, its data
// ending after 200 KB, enough for a bit per block, at an end marker.
Bytes JpegWhoseDataEndsEarly() {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
  b.insert(b.end(), 64, 1);
  b.insert(b.end(), {0xFF, 0xC0, 0, 11, 8, 5500 >> 8, 5500 & 255, 16384 >> 8, 0, 1, 1, 0x11, 0});
  for (std::uint8_t table : {0x00, 0x10}) {
    b.insert(b.end(), {0xFF, 0xC4, 0, 20, table, 1});
    b.insert(b.end(), 16, 0);  // 15 more counts, then the one symbol: 0 (a DC of 0, an end of block)
  }
  b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 63, 0});
  b.insert(b.end(), 200000, 0);
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// A gray 1-bit picture of the given size whose image data is `raw`
// deflated, the stream ended or, when not `finished`, left open.
Bytes OneBitPng(int width, int height, bool interlaced, const Bytes& raw, bool finished = true) {
  Bytes b = {0x89, 'P', 'N', 'G', 13, 10, 26, 10}, header;
  PutBE(header, std::uint32_t(width)), PutBE(header, std::uint32_t(height));
  header.insert(header.end(), {1, PNG_COLOR_TYPE_GRAY, 0, 0, std::uint8_t(interlaced)});
  PutChunk(b, "IHDR", header);
  z_stream z{};
  deflateInit(&z, 9);
  Bytes data(deflateBound(&z, uLong(raw.size())));
  z.next_in = const_cast<Bytef*>(raw.data()), z.avail_in = uInt(raw.size());
  z.next_out = data.data(), z.avail_out = uInt(data.size());
  deflate(&z, finished ? Z_FINISH : Z_SYNC_FLUSH);
  data.resize(data.size() - z.avail_out);
  deflateEnd(&z);
  PutChunk(b, "IDAT", data);
  PutChunk(b, "IEND", {});
  return b;
}

// The stored rows of a picture of the largest size, each a filter byte and
// 4096 bytes, all zero but the last row's filter, an unknown one.
Bytes PngWithABadLastFilter() {
  Bytes raw(std::size_t(kTall) * (kWide / 8 + 1));
  raw[raw.size() - kWide / 8 - 1] = 5;
  return OneBitPng(kWide, kTall, false, raw);
}

// Rows that deflate whole, in a stream with no end.
Bytes PngWhoseStreamNeverEnds() {
  return OneBitPng(kWide, kTall, false, Bytes(std::size_t(kTall) * (kWide / 8 + 1)), false);
}

// An interlaced picture whose stream holds its pixels but not the filter
// bytes of its passes' rows.
Bytes InterlacedPngWithoutFilterBytes() {
  return OneBitPng(kWide, kTall, true, Bytes(std::size_t(kTall) * kWide / 8));
}

// A run-length picture of the largest size with the given codes.
Bytes LargestRle(std::uint32_t compression, const Bytes& codes) {
  return test::BuildBmp({.width = kWide,
                         .height = kTall,
                         .bitsPerPixel = compression == 2 ? 4 : 8,
                         .compression = compression,
                         .palette = {kBlack, kWhite},
                         .pixels = codes});
}

Bytes RleEndingEveryRow() {
  Bytes codes;
  for (int y = 0; y < kTall; ++y) codes.insert(codes.end(), {0, 0});
  return LargestRle(1, codes);
}

Bytes RleOfJumps() {
  Bytes codes;
  for (int y = 0; y < kTall; y += 255) codes.insert(codes.end(), {0, 2, 0, 255});
  return LargestRle(1, codes);
}

// The given screen with one black frame of the given place and size.
Bytes GifFrameOnAScreen(int screenWidth, int screenHeight, int left, int top, int width, int height) {
  return test::WriteGif(screenWidth, screenHeight, {{0, 0, 0}, {255, 255, 255}},
                        {{.left = left,
                          .top = top,
                          .width = width,
                          .height = height,
                          .indices = Bytes(std::size_t(width) * height, 0)}});
}

// A gray progressive picture of the given size (one block per 8 x 8):
// a DC scan of one-bit codes, then `acScans` scans that each end every
// block with runs of 16384 end-of-blocks.
Bytes ProgressiveJpeg(int width, int height, int acScans) {
  Bytes b = {0xFF, 0xD8, 0xFF, 0xDB, 0, 67, 0};
  b.insert(b.end(), 64, 1);
  b.insert(b.end(), {0xFF, 0xC2, 0, 11, 8, std::uint8_t(height >> 8), std::uint8_t(height),
                     std::uint8_t(width >> 8), std::uint8_t(width), 1, 1, 0x11, 0});
  for (auto [table, symbol] : {std::pair{0x00, 0x00}, {0x10, 0xE0}}) {
    b.insert(b.end(), {0xFF, 0xC4, 0, 20, std::uint8_t(table), 1});
    b.insert(b.end(), 15, 0);
    b.push_back(std::uint8_t(symbol));
  }
  const std::size_t blocks = std::size_t((width + 7) / 8) * ((height + 7) / 8);
  b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 0, 0, 0});
  b.insert(b.end(), (blocks + 7) / 8, 0);
  for (int scan = 0; scan < acScans; ++scan) {
    b.insert(b.end(), {0xFF, 0xDA, 0, 8, 1, 1, 0x00, 1, 63, 0});
    b.insert(b.end(), (blocks / 16384 + 1) * 15 / 8 + 1, 0);
  }
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// Half of the coded data, then the end marker.
Bytes JpegCutAtAMarker() {
  Bytes b = EncodeJpeg(test::MakeTestPicture(64, 64), 90);
  std::size_t data = AfterMarker(b, 0xDA) + 12;
  b.resize(data + (b.size() - data) / 2);
  b.insert(b.end(), {0xFF, 0xD9});
  return b;
}

// A gray progressive picture: the DC, then each AC coefficient alone in
// `levels` scans of successive approximation.
Bytes JpegOfManyScans(int levels) {
  std::vector<jpeg_scan_info> script = {{1, {0}, 0, 0, 0, 0}};
  for (int k = 1; k < 64; ++k)
    for (int level = levels - 1; level >= 0; --level)
      script.push_back({1, {0}, k, k, level == levels - 1 ? 0 : level + 1, level});
  Bytes gray(16 * 16);
  for (std::size_t i = 0; i < gray.size(); ++i) gray[i] = std::uint8_t(i * 37);
  return test::WriteJpeg(16, 16, 1, JCS_GRAYSCALE, gray, false, JCS_UNKNOWN, script);
}

Bytes KeptFuzzInput(const std::string& name) {
  std::ifstream in(std::string(OL_FUZZ_REGRESSIONS) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// In a child process that may map at most 256 MB more than it has, so that
// paying for the declared picture would run out of memory. Address
// sanitizers reserve terabytes, so there the child runs without the limit.
[[noreturn]] void DecodeWithLittleMemory(Format format, const Bytes& bytes) {
#ifndef OL_ADDRESS_SANITIZER
  long pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
  const rlimit space{limit, limit};
  setrlimit(RLIMIT_AS, &space);
#endif
  try {
    DecodeAs(format, bytes);
    std::fputs("decoded", stderr);
    std::_Exit(1);
  } catch (const PlatformError& e) {
    std::fputs(e.what(), stderr);
    std::_Exit(0);
  } catch (const std::bad_alloc&) {
    std::fputs("out of memory", stderr);
    std::_Exit(2);
  }
}

struct Case {
  const char* name;
  Format format;
  Bytes bytes;
  const char* message;
};

TEST(PictureData, TooLittleDataIsRefusedBeforeThePictureIsPaidFor) {
  const Case cases[] = {
      {"PNG", Format::Png, PngWithDataCutShort(), "PNG picture: the picture data is missing or cut off"},
      {"PNG whose data ends early", Format::Png, PngWhoseDataEndsEarly(),
       "PNG picture: the picture data is damaged or cut off"},
      {"GIF frame", Format::Gif, GifOnALargeScreen(kWide, kTall, Bytes(30, 0)),
       "GIF picture: the picture data is missing or cut off"},
      {"GIF frame small on the screen", Format::Gif, GifOnALargeScreen(2, 2, {0xFF, 0xFF, 0xFF, 0xFF}),
       "GIF picture: its data defines only 0 % of its 32768 x 15001 pixels"},
      {"GIF frame at the far corner of a small screen", Format::Gif,
       GifFrameOnAScreen(1, 1, kWide - 16, kTall - 16, 16, 16),
       "GIF picture: its data defines only 0 % of its 32768 x 15001 pixels"},
      {"PNG with a bad filter on its last row", Format::Png, PngWithABadLastFilter(),
       "PNG picture: the picture data is damaged or cut off"},
      {"PNG whose stream never ends", Format::Png, PngWhoseStreamNeverEnds(),
       "PNG picture: the picture data is damaged or cut off"},
      {"interlaced PNG without its filter bytes", Format::Png, InterlacedPngWithoutFilterBytes(),
       "PNG picture: the picture data is damaged or cut off"},
      {"run-length BMP ending at once", Format::Bmp, LargestRle(2, {0, 1}),
       "BMP picture: its data defines only 0 % of its 32768 x 15001 pixels"},
      {"run-length BMP ending every row", Format::Bmp, RleEndingEveryRow(),
       "BMP picture: its data defines only 0 % of its 32768 x 15001 pixels"},
      {"run-length BMP of jumps", Format::Bmp, RleOfJumps(),
       "BMP picture: its data defines only 0 % of its 32768 x 15001 pixels"},
      {"progressive JPEG whose coefficients cost far more than the file", Format::Jpeg,
       ProgressiveJpeg(kWide, kTall, 1), "JPEG picture: the file is too short for the picture it declares"},
      {"run-length BMP", Format::Bmp, RleWithDataCutShort(), "BMP picture: the run-length data is cut off"},
      {"JPEG", Format::Jpeg, JpegDeclaringTheLargestSize(),
       "JPEG picture: the picture data is missing or cut off"},
      {"JPEG whose data ends early", Format::Jpeg, JpegWhoseDataEndsEarly(),
       "JPEG picture: Corrupt JPEG data: premature end of data segment"},
      {"arithmetic-coded JPEG", Format::Jpeg, KeptFuzzInput("jpeg/arithmetic-19480x10753.jpg"),
       "JPEG picture: the file is too short for the picture it declares"},
      {"arithmetic-coded JPEG of several scans", Format::Jpeg,
       KeptFuzzInput("jpeg/arithmetic-multi-scan-19480x10753.jpg"),
       "JPEG picture: the file is too short for the picture it declares"},
  };
  for (const Case& c : cases)
    EXPECT_EXIT(DecodeWithLittleMemory(c.format, c.bytes), testing::ExitedWithCode(0), c.message) << c.name;
}

// Both sides of the rule for sparse pictures: a small one may leave what it
// likes white, a large one no more than an eighth.
TEST(PictureData, OnlySmallPicturesMayLeaveMuchUndefined) {
  auto rleRows = [](int rows) {
    Bytes codes;
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < 4096; x += 256) codes.insert(codes.end(), {255, 0, 1, 0});
      codes.insert(codes.end(), {0, 0});
    }
    codes.insert(codes.end(), {0, 1});
    return test::BuildBmp({.width = 4096,
                           .height = 2048,
                           .bitsPerPixel = 8,
                           .compression = 1,
                           .palette = {kBlack, kWhite},
                           .pixels = codes});
  };
  struct Sparse {
    const char* name;
    Bytes bytes;
    bool read;
  };
  const Sparse cases[] = {
      {"small run-length BMP ending at once",
       test::BuildBmp({.width = 2000,
                       .height = 2000,
                       .bitsPerPixel = 8,
                       .compression = 1,
                       .palette = {kBlack},
                       .pixels = {0, 1}}),
       true},
      {"run-length BMP defining seven eighths", rleRows(1792), true},
      {"run-length BMP defining less", rleRows(1791), false},
      {"small GIF screen, small frame", GifFrameOnAScreen(2000, 2000, 5, 5, 1, 1), true},
      {"GIF frame covering seven eighths", GifFrameOnAScreen(4096, 2048, 0, 256, 4096, 1792), true},
      {"GIF frame covering less", GifFrameOnAScreen(4096, 2048, 0, 0, 4096, 1791), false},
  };
  for (const Sparse& c : cases) {
    try {
      Raster r = Decode(c.bytes);
      EXPECT_TRUE(c.read) << c.name;
      EXPECT_EQ(r.at(0, 0), kWhite) << c.name;
    } catch (const PlatformError& e) {
      EXPECT_FALSE(c.read) << c.name << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find("its data defines only 87 % of its 4096 x 2048 pixels"),
                std::string::npos)
          << c.name;
    }
  }
}

// Whole pictures that cost far more than their files pass the checks made
// before their memory is taken.
TEST(PictureData, WholePicturesFarLargerThanTheirFilesAreRead) {
  const int width = 32768, height = 2048;
  test::PngSpec png{.width = width,
                    .height = height,
                    .colorType = PNG_COLOR_TYPE_GRAY,
                    .bitDepth = 1,
                    .rows = Bytes(std::size_t(height) * width / 8)};
  png.rows.back() = 1;
  test::PngSpec interlaced = png;
  interlaced.interlaced = true;
  const Case cases[] = {
      {"PNG", Format::Png, test::WritePng(png), ""},
      {"interlaced PNG", Format::Png, test::WritePng(interlaced), ""},
      {"progressive JPEG", Format::Jpeg, ProgressiveJpeg(4096, 4096, 8), ""},
  };
  for (const Case& c : cases) {
    Raster r = DecodeAs(c.format, c.bytes);
    EXPECT_EQ(r.width(), c.format == Format::Png ? width : 4096) << c.name;
    if (c.format != Format::Png) continue;
    EXPECT_EQ(r.at(width - 1, height - 1), kWhite) << c.name;
    EXPECT_EQ(r.at(0, 0), kBlack) << c.name;
  }
}

TEST(PictureData, AProgressiveJpegWhoseScansWalkFarMoreBlocksThanItsDataHoldsIsRefused) {
  try {
    Decode(ProgressiveJpeg(4096, 8192, 190));
    ADD_FAILURE() << "decoded";
  } catch (const PlatformError& e) {
    EXPECT_STREQ(e.what(),
                 "Cannot read the JPEG picture: its 191 scans would take far more work than its data holds");
  }
}

// As the other formats: a JPEG whose data stops short is refused, not
// filled with gray.
TEST(PictureData, AJpegCutShortAtAMarkerIsRefused) {
  try {
    Decode(JpegCutAtAMarker());
    ADD_FAILURE() << "decoded";
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::BadPicture);
    EXPECT_STREQ(e.what(), "Cannot read the JPEG picture: Corrupt JPEG data: premature end of data segment");
  }
}

TEST(PictureData, AJpegOfTooManyScansIsRefused) {
  Raster r = Decode(JpegOfManyScans(3));  // 190 scans
  EXPECT_EQ(r.width(), 16);
  try {
    Decode(JpegOfManyScans(4));  // 253 scans
    ADD_FAILURE() << "decoded";
  } catch (const PlatformError& e) {
    EXPECT_STREQ(e.what(), "Cannot read the JPEG picture: the file has more than 200 scans");
  }
}

}  // namespace
}  // namespace ol::imageio
