/*
 * Builds BMP files from BmpSpec values with test::BuildBmp, decodes them with Decode and compares
 * every pixel with rows listed top row first. The cases cover each bit depth, bit-field and RLE
 * compression, the short OS/2 header, the version 5 header and top-down storage. The alpha tests
 * check that a declared alpha channel is blended over white, and that the blend matches what the
 * PNG decoder gives for the same RGBA pixels.
 */
#include <gtest/gtest.h>

#include "platform/imageio/imageio.h"
#include "tests/platform/picture_files.h"

namespace ol::imageio {
namespace {

using test::Bytes;
using Rows = std::vector<std::vector<Bgr>>;  // top row first

// Takes channels in red, green, blue order and stores them blue first, so expectations written
// with Rgb read as colours while Bgr{...} literals read as the stored bytes.
constexpr Bgr Rgb(int r, int g, int b) { return Bgr{std::uint8_t(b), std::uint8_t(g), std::uint8_t(r)}; }
constexpr Bgr P0 = Rgb(10, 20, 30), P1 = Rgb(200, 100, 50), P2 = Rgb(0, 128, 255), P3 = Rgb(255, 255, 0);
const std::vector<Bgr> kPalette = {P0, P1, P2, P3};
// W is what the decoder yields for pixels an RLE stream skips, and K is what it yields for a
// palette index past the palette's end, as the RLE8 and short-palette cases expect.
constexpr Bgr W = kWhite, K = kBlack;

// One decoding case: the header and stored bytes to build, and the pixels expected with the top
// row first, whatever order the spec stores its rows in.
struct BmpCase {
  const char* name;
  test::BmpSpec spec;
  Rows expected;
};

// Pixels are written as stored: rows bottom-up unless the height is
// negative, each padded to four bytes.
TEST(BmpDecoder, EveryDepthCompressionAndHeader) {
  // Each expected table is indexed [y][x] with y = 0 at the top, so bottom-up cases list their
  // stored rows in reverse. Index 5 in a three-entry palette comes out K, the RLE8 run of six in a
  // row of four is cut to four pixels, and the 32-bit case's fourth byte 99 is ignored because no
  // alpha mask is given.
  const BmpCase cases[] = {
      {"1 bit", {.width = 3, .height = 2, .bitsPerPixel = 1, .palette = {P0, P1}, .pixels = {
           0xA0, 0, 0, 0,    // bottom: 1 0 1
           0x40, 0, 0, 0}},  // top: 0 1 0
       {{P0, P1, P0}, {P1, P0, P1}}},
      {"4 bit", {.width = 3, .height = 2, .bitsPerPixel = 4, .palette = kPalette, .pixels = {
           0x01, 0x20, 0, 0,
           0x33, 0x10, 0, 0}},
       {{P3, P3, P1}, {P0, P1, P2}}},
      {"8 bit, short palette", {.width = 2, .height = 1, .bitsPerPixel = 8, .palette = {P2, P3, P1},
                                .pixels = {2, 5, 0, 0}},
       {{P1, K}}},
      {"16 bit 5-5-5", {.width = 4, .height = 1, .bitsPerPixel = 16, .pixels = {
           0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42}},
       {{Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(132, 132, 132)}}},
      {"16 bit 5-6-5 bit fields", {.width = 4, .height = 1, .bitsPerPixel = 16, .compression = 3,
                                   .masks = {0xF800, 0x07E0, 0x001F}, .pixels = {
           0x00, 0xF8, 0xE0, 0x07, 0x1F, 0x00, 0x10, 0x84}},
       {{Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255), Rgb(132, 130, 132)}}},
      {"24 bit bottom-up, padded", {.width = 2, .height = 2, .pixels = {
           1, 2, 3, 4, 5, 6, 0, 0,
           7, 8, 9, 10, 11, 12, 0, 0}},
       {{Bgr{7, 8, 9}, Bgr{10, 11, 12}}, {Bgr{1, 2, 3}, Bgr{4, 5, 6}}}},
      {"24 bit top-down", {.width = 2, .height = -2, .pixels = {
           1, 2, 3, 4, 5, 6, 0, 0,
           7, 8, 9, 10, 11, 12, 0, 0}},
       {{Bgr{1, 2, 3}, Bgr{4, 5, 6}}, {Bgr{7, 8, 9}, Bgr{10, 11, 12}}}},
      {"32 bit", {.width = 2, .height = 1, .bitsPerPixel = 32, .pixels = {1, 2, 3, 0, 4, 5, 6, 99}},
       {{Bgr{1, 2, 3}, Bgr{4, 5, 6}}}},
      {"32 bit fields in a version 5 header", {.headerSize = 124, .width = 2, .height = 1, .bitsPerPixel = 32,
                                               .compression = 3, .masks = {0xFF, 0xFF00, 0xFF0000},
                                               .pixels = {1, 2, 3, 0, 4, 5, 6, 0}},
       {{Rgb(1, 2, 3), Rgb(4, 5, 6)}}},
      {"OS/2 core 8 bit", {.headerSize = 12, .width = 2, .height = 1, .bitsPerPixel = 8, .palette = kPalette,
                           .pixels = {3, 1, 0, 0}},
       {{P3, P1}}},
      {"OS/2 core 24 bit", {.headerSize = 12, .width = 1, .height = 2, .pixels = {1, 2, 3, 0, 4, 5, 6, 0}},
       {{Bgr{4, 5, 6}}, {Bgr{1, 2, 3}}}},
      {"RLE8: runs, clipped run, literal, jump", {.width = 4, .height = 3, .bitsPerPixel = 8, .compression = 1,
                                                   .palette = kPalette, .pixels = {
           6, 1, 0, 0,                          // bottom: a run past the row's end, end of line
           0, 3, 2, 1, 2, 0, 1, 3, 0, 0,        // literal of three (padded), run of one, end of line
           0, 2, 2, 0, 2, 1, 0, 1}},            // jump two right, run of two, end of picture
       {{W, W, P1, P1}, {P2, P1, P2, P3}, {P1, P1, P1, P1}}},
      {"RLE4: nibble run and literal", {.width = 5, .height = 2, .bitsPerPixel = 4, .compression = 2,
                                        .palette = kPalette, .pixels = {
           5, 0x12, 0, 0,
           0, 5, 0x30, 0x12, 0x30, 0, 0, 1}},
       {{P3, P0, P1, P2, P3}, {P1, P2, P1, P2, P1}}},
  };
  for (const BmpCase& c : cases) {
    SCOPED_TRACE(c.name);
    Raster r = Decode(test::BuildBmp(c.spec));
    // Sizes are asserted first, so the pixel loop below never indexes past the raster or the
    // expected table.
    ASSERT_EQ(r.height(), int(c.expected.size())) << c.name;
    ASSERT_EQ(r.width(), int(c.expected[0].size())) << c.name;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        EXPECT_EQ(r.at(x, y), c.expected[std::size_t(y)][std::size_t(x)]) << c.name << " at " << x << "," << y;
  }
}

// Alpha declared by a mask is laid over white, as PNG transparency is; a
// picture whose alpha is zero throughout is opaque (the channel is unused).
TEST(BmpDecoder, AlphaIsLaidOverWhite) {
  // Alpha 0 gives white, alpha 255 keeps the stored colour, and black at alpha 128 gives 255 ×
  // (255 − 128) / 255 = 127. The third case shows an alpha of zero left unblended only when every
  // pixel has it, so that decision is made over the whole picture.
  const BmpCase cases[] = {
      {"32 bit fields with alpha in a version 5 header",
       {.headerSize = 124, .width = 3, .height = 1, .bitsPerPixel = 32, .compression = 3,
        .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, .pixels = {1, 2, 3, 0, 4, 5, 6, 255, 0, 0, 0, 128}},
       {{W, Bgr{4, 5, 6}, Bgr{127, 127, 127}}}},
      {"16 bit 4-4-4-4 alpha bit fields",
       {.width = 2, .height = 1, .bitsPerPixel = 16, .compression = 6, .masks = {0x0F00, 0x00F0, 0x000F, 0xF000},
        .pixels = {0x00, 0x0F, 0x00, 0xFF}},
       {{W, Rgb(255, 0, 0)}}},
      {"alpha mask but every alpha zero",
       {.headerSize = 124, .width = 2, .height = 1, .bitsPerPixel = 32, .compression = 3,
        .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}, .pixels = {1, 2, 3, 0, 4, 5, 6, 0}},
       {{Bgr{1, 2, 3}, Bgr{4, 5, 6}}}},
  };
  for (const BmpCase& c : cases) {
    Raster r = Decode(test::BuildBmp(c.spec));
    ASSERT_EQ(r.width(), int(c.expected[0].size())) << c.name;
    for (int x = 0; x < r.width(); ++x) EXPECT_EQ(r.at(x, 0), c.expected[0][std::size_t(x)]) << c.name << " at " << x;
  }
}

TEST(BmpDecoder, AlphaBlendsExactlyAsInAPng) {
  // Eight alphas from the faintest nonzero to fully opaque, with 127 and 128 on either side of
  // half, so any rounding difference between the two blends shows.
  const std::uint8_t alphas[] = {1, 2, 64, 127, 128, 200, 254, 255};
  // The masks put red in the third byte and alpha in the fourth of each little-endian pixel, so
  // BMP pixels are pushed as b, g, r, a while PNG rows take r, g, b, a.
  test::BmpSpec bmp{.headerSize = 124, .width = 8, .height = 1, .bitsPerPixel = 32, .compression = 3,
                    .masks = {0xFF0000, 0xFF00, 0xFF, 0xFF000000u}};
  test::PngSpec png{.width = 8, .height = 1, .colorType = PNG_COLOR_TYPE_RGB_ALPHA};
  for (int i = 0; i < 8; ++i) {
    // std::uint8_t wraps, so i = 7 gives red 259 − 256 = 3.
    std::uint8_t r = std::uint8_t(i * 37), g = std::uint8_t(255 - i * 20), b = std::uint8_t(i * 11);
    bmp.pixels.insert(bmp.pixels.end(), {b, g, r, alphas[i]});
    png.rows.insert(png.rows.end(), {r, g, b, alphas[i]});
  }
  // Whole-raster equality means every blended channel must round the same way in both decoders.
  EXPECT_EQ(Decode(test::BuildBmp(bmp)), Decode(test::WritePng(png)));
}

}  // namespace
}  // namespace ol::imageio
