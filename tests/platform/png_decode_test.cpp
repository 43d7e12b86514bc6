/*
 * Tests the PNG decoder by writing small PNG files through a test helper and comparing the decoded
 * Raster pixel by pixel. One test walks a table of one-row cases covering each colour type and bit
 * depth, with optional palette, tRNS alphas, a transparent colour or a gamma value. The other
 * decodes a 13x11 interlaced picture twice, once stored as RGB and once as RGBA with full alpha,
 * and expects the source picture back both times.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/imageio/imageio.h"
#include "tests/platform/picture_files.h"
#include "tests/test_support.h"

namespace ol::imageio {
namespace {

using test::Bytes;

// Bgr keeps its channels blue first, so Rgb reorders its arguments; Gray repeats one value in all
// three.
constexpr Bgr Rgb(int r, int g, int b) { return Bgr{std::uint8_t(b), std::uint8_t(g), std::uint8_t(r)}; }
constexpr Bgr Gray(int v) { return Rgb(v, v, v); }

// One test case: the PNG colour type and bit depth, the packed sample bytes of the single row, and
// the pixels expected after decoding, whose count also gives the picture width.
struct OneRowPng {
  const char* name;
  int colorType, bitDepth;
  Bytes row;
  std::vector<Bgr> expected;
  std::vector<png_color> palette = {};
  Bytes alphas = {};
  std::optional<png_color_16> transparent = {};
  double gamma = 0;
};

// Each case is one row of hand-written samples; alpha and tRNS composite
// over white, 16-bit samples scale to the nearest 8-bit value.
TEST(PngDecoder, EveryColourTypeAndDepthBecomesBgrOverWhite) {
  // Index 3 lies past the three tRNS alphas of the "palette 8 tRNS" case and stays opaque there;
  // the "palette 4" row 0x32 0x10 reads indices 3, 2, 1, 0.
  const std::vector<png_color> palette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}};
  // Worked values: 2-bit 0x1B splits into 0, 1, 2, 3, times 85; 16-bit 0x1234 gives 18 and 0x8000
  // gives 128; grey 200 at alpha 51 gives 200*51/255 + 255*204/255 = 40 + 204 = 244; "rgb 8 tRNS"
  // whitens only the exact match 10,20,30, not 10,20,31; "rgba 8 with gAMA" expects the same
  // values as without gamma.
  const OneRowPng cases[] = {
      {"gray 1", PNG_COLOR_TYPE_GRAY, 1, {0xA0}, {Gray(255), Gray(0), Gray(255), Gray(0)}},
      {"gray 2", PNG_COLOR_TYPE_GRAY, 2, {0x1B}, {Gray(0), Gray(85), Gray(170), Gray(255)}},
      {"gray 8", PNG_COLOR_TYPE_GRAY, 8, {0, 100, 200}, {Gray(0), Gray(100), Gray(200)}},
      {"gray 16", PNG_COLOR_TYPE_GRAY, 16, {0, 0, 0xFF, 0xFF, 0x80, 0, 0x12, 0x34},
       {Gray(0), Gray(255), Gray(128), Gray(18)}},
      {"gray 8 tRNS", PNG_COLOR_TYPE_GRAY, 8, {0, 100, 200}, {Gray(0), kWhite, Gray(200)}, {}, {},
       png_color_16{0, 0, 0, 0, 100}},
      {"gray alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 255, 0, 0, 0, 128, 200, 51},
       {Gray(0), kWhite, Gray(127), Gray(244)}},
      {"gray alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0, 0, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0, 0x80, 0},
       {Gray(0), kWhite, Gray(127)}},
      {"rgb 8 tRNS", PNG_COLOR_TYPE_RGB, 8, {255, 0, 0, 10, 20, 30, 10, 20, 31},
       {Rgb(255, 0, 0), kWhite, Rgb(10, 20, 31)}, {}, {}, png_color_16{0, 10, 20, 30, 0}},
      {"rgb 16", PNG_COLOR_TYPE_RGB, 16, {0xFF, 0xFF, 0, 0, 0x80, 0, 0x12, 0x34, 0xFF, 0xFF, 0, 0},
       {Rgb(255, 0, 128), Rgb(18, 255, 0)}},
      {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, {255, 0, 0, 255, 255, 0, 0, 0, 255, 0, 0, 128, 0, 0, 255, 51},
       {Rgb(255, 0, 0), kWhite, Rgb(255, 127, 127), Rgb(204, 204, 255)}},
      {"rgba 8 with gAMA", PNG_COLOR_TYPE_RGB_ALPHA, 8, {200, 100, 50, 255, 255, 0, 0, 128},
       {Rgb(200, 100, 50), Rgb(255, 127, 127)}, {}, {}, {}, 1 / 2.2},
      {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, {0xFF, 0xFF, 0, 0, 0, 0, 0x80, 0, 0, 0, 0xFF, 0xFF, 0, 0, 0xFF, 0xFF},
       {Rgb(255, 127, 127), Rgb(0, 255, 0)}},
      {"palette 8 tRNS", PNG_COLOR_TYPE_PALETTE, 8, {0, 1, 2, 3},
       {Rgb(255, 0, 0), kWhite, Rgb(127, 127, 255), Rgb(10, 20, 30)}, palette, {255, 0, 128}},
      {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, {0x32, 0x10},
       {Rgb(10, 20, 30), Rgb(0, 0, 255), Rgb(0, 255, 0), Rgb(255, 0, 0)}, palette},
      {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, {0xB0}, {Rgb(0, 255, 0), Rgb(255, 0, 0), Rgb(0, 255, 0)},
       {{255, 0, 0}, {0, 255, 0}}},
  };
  for (const OneRowPng& c : cases) {
    SCOPED_TRACE(c.name);
    // Width comes from the expected pixel count, so a case lists exactly as many pixels as its row
    // holds.
    test::PngSpec spec{.width = int(c.expected.size()), .height = 1, .colorType = c.colorType,
                       .bitDepth = c.bitDepth, .rows = c.row, .palette = c.palette, .alphas = c.alphas};
    // The transparent-colour flag is set only for cases that carry a colour.
    if (c.transparent) spec.transparentColour = true, spec.transparent = *c.transparent;
    spec.gamma = c.gamma;
    Raster r = Decode(test::WritePng(spec));
    ASSERT_EQ(r.width(), int(c.expected.size())) << c.name;
    ASSERT_EQ(r.height(), 1) << c.name;
    for (int x = 0; x < r.width(); ++x) EXPECT_EQ(r.at(x, 0), c.expected[std::size_t(x)]) << c.name << " x=" << x;
  }
}

// 13 and 11 are not multiples of the 8x8 interlace grid, so the passes end in partial blocks.
TEST(PngDecoder, InterlacedPicturesComeOutWhole) {
  Raster picture = test::MakeTestPicture(13, 11);
  Bytes rgb, rgba;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      Bgr p = picture.at(x, y);
      // PNG samples run red, green, blue, so the bytes are taken out of Bgr order; alpha 255 means
      // compositing over white leaves each pixel unchanged.
      rgb.insert(rgb.end(), {p.r, p.g, p.b});
      rgba.insert(rgba.end(), {p.r, p.g, p.b, 255});
    }
  test::PngSpec spec{.width = 13, .height = 11, .interlaced = true, .rows = rgb};
  EXPECT_EQ(Decode(test::WritePng(spec)), picture);
  // The same spec is reused with only the colour type and rows changed, so interlacing stays on
  // for the RGBA round.
  spec.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
  spec.rows = rgba;
  EXPECT_EQ(Decode(test::WritePng(spec)), picture);
}

}  // namespace
}  // namespace ol::imageio
