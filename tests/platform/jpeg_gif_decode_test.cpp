/*
 * Tests that Decode turns JPEG and GIF files, built in memory by the test writers, into Rasters
 * with the expected pixels. JPEG cases allow small per-channel tolerances against the source
 * samples or a baseline encoding, because JPEG coding is lossy. GIF cases compare every pixel
 * exactly against tables of rows, with white wherever no frame pixel lands on the screen.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/imageio/imageio.h"
#include "tests/platform/picture_files.h"
#include "tests/test_support.h"

namespace ol::imageio {
namespace {

using test::Bytes;
using Rows = std::vector<std::vector<Bgr>>;  // top row first

// Takes its arguments in r, g, b order but fills Bgr in b, g, r field order, so the colour tables
// below read as RGB.
constexpr Bgr Rgb(int r, int g, int b) { return Bgr{std::uint8_t(b), std::uint8_t(g), std::uint8_t(r)}; }

// Largest absolute difference over the three channels; for example (10,20,30) against (12,19,30)
// gives 2.
int MaxDifference(Bgr a, Bgr b) {
  return std::max({std::abs(a.b - b.b), std::abs(a.g - b.g), std::abs(a.r - b.r)});
}

TEST(JpegDecoder, GrayscaleBecomesEqualChannels) {
  constexpr int kW = 32, kH = 16;
  Bytes gray;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) gray.push_back(std::uint8_t(x * 8));
  Raster r = Decode(test::WriteJpeg(kW, kH, 1, JCS_GRAYSCALE, gray));
  ASSERT_EQ(r.width(), kW);
  ASSERT_EQ(r.height(), kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Bgr p = r.at(x, y);
      ASSERT_TRUE(p.b == p.g && p.g == p.r) << x << "," << y;
      EXPECT_LE(std::abs(p.g - x * 8), 4) << x << "," << y;
    }
}

TEST(JpegDecoder, ProgressiveDecodesLikeBaseline) {
  Raster picture = test::MakeTestPicture(40, 24);
  Bytes rgb;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x) {
      Bgr p = picture.at(x, y);
      rgb.insert(rgb.end(), {p.r, p.g, p.b});
    }
  // Both encodings come from the same samples, so the progressive result is checked against the
  // baseline one; the two share the quantisation loss, which allows the tighter limit of 2.
  Raster baseline = Decode(test::WriteJpeg(40, 24, 3, JCS_RGB, rgb));
  Raster progressive = Decode(test::WriteJpeg(40, 24, 3, JCS_RGB, rgb, true));
  ASSERT_EQ(progressive.width(), 40);
  ASSERT_EQ(progressive.height(), 24);
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < 40; ++x) EXPECT_LE(MaxDifference(progressive.at(x, y), baseline.at(x, y)), 2);
}

// Adobe's CMYK stores inks inverted: 255 is no ink.
TEST(JpegDecoder, CmykAndYcckConvertFromInvertedInks) {
  struct Patch {
    std::uint8_t c, m, y, k;
    Bgr expected;
  };
  // Inks are inverted, so 255 means no ink. The first patch has no cyan or black and full magenta
  // and yellow, which gives red. The third patch is black alone at 128, which gives mid gray.
  const Patch patches[] = {{255, 0, 0, 255, Rgb(255, 0, 0)},
                           {0, 255, 255, 255, Rgb(0, 255, 255)},
                           {255, 255, 255, 128, Rgb(128, 128, 128)},
                           {255, 255, 255, 255, kWhite}};
  constexpr int kSide = 16;
  Bytes inks;
  for (int y = 0; y < kSide; ++y)
    for (const Patch& p : patches)
      for (int x = 0; x < kSide; ++x) inks.insert(inks.end(), {p.c, p.m, p.y, p.k});
  for (J_COLOR_SPACE stored : {JCS_CMYK, JCS_YCCK}) {
    // The input is always CMYK; `stored` chooses whether the file holds CMYK or YCCK.
    Raster r = Decode(test::WriteJpeg(4 * kSide, kSide, 4, JCS_CMYK, inks, false, stored));
    ASSERT_EQ(r.width(), 4 * kSide);
    for (int i = 0; i < 4; ++i)
      EXPECT_LE(MaxDifference(r.at(i * kSide + kSide / 2, kSide / 2), patches[i].expected), 6)
          << "patch " << i << (stored == JCS_YCCK ? " YCCK" : " CMYK");
  }
}

// The four-entry global colour table, with P0 to P3 as the same colours in Bgr for the expected
// rows.
const std::vector<GifColorType> kColours = {{10, 20, 30}, {200, 100, 50}, {0, 128, 255}, {255, 255, 0}};
constexpr Bgr P0 = Rgb(10, 20, 30), P1 = Rgb(200, 100, 50), P2 = Rgb(0, 128, 255), P3 = Rgb(255, 255, 0);
constexpr Bgr W = kWhite;

struct GifCase {
  const char* name;
  int width, height;
  std::vector<test::GifFrame> frames;
  Rows expected;
};

TEST(GifDecoder, FirstFrameOnAWhiteScreen) {
  const GifCase cases[] = {
      {"plain", 3, 2, {{.width = 3, .height = 2, .indices = {0, 1, 2, 3, 2, 1}}}, {{P0, P1, P2}, {P3, P2, P1}}},
      {"transparent index", 3, 1, {{.width = 3, .height = 1, .transparent = 1, .indices = {0, 1, 2}}},
       {{P0, W, P2}}},
      {"later frames ignored", 2, 1,
       {{.width = 2, .height = 1, .indices = {3, 2}}, {.width = 2, .height = 1, .indices = {0, 0}}}, {{P3, P2}}},
      {"frame inside a larger screen", 4, 3, {{.left = 1, .top = 1, .width = 2, .height = 1, .indices = {1, 2}}},
       {{W, W, W, W}, {W, P1, P2, W}, {W, W, W, W}}},
      {"frame past the screen grows it", 2, 1, {{.left = 1, .top = 0, .width = 2, .height = 2, .indices = {0, 1, 2, 3}}},
       {{W, P0, P1}, {W, P2, P3}}},
      {"interlaced", 1, 10,
       {{.width = 1, .height = 10, .interlaced = true, .indices = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1}}},
       {{P0}, {P1}, {P2}, {P3}, {P0}, {P1}, {P2}, {P3}, {P0}, {P1}}},
  };
  for (const GifCase& c : cases) {
    SCOPED_TRACE(c.name);
    Raster r = Decode(test::WriteGif(c.width, c.height, kColours, c.frames));
    // The raster size is checked against the expected rows rather than the declared screen,
    // because a frame can grow the screen.
    ASSERT_EQ(r.height(), int(c.expected.size())) << c.name;
    ASSERT_EQ(r.width(), int(c.expected[0].size())) << c.name;
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x)
        EXPECT_EQ(r.at(x, y), c.expected[std::size_t(y)][std::size_t(x)]) << c.name << " at " << x << "," << y;
  }
}

}  // namespace
}  // namespace ol::imageio
