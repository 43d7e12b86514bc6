/*
 * Checks ColorRGBToHLS and ColorHLSToRGB on known colours, round trips and limits. On this scale
 * white and full colour reach 240 in luminance and saturation, and the six pure hues sit 40 apart
 * starting at 0.
 */
#include "platform/hls.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace ol {
namespace {

Colour Rgb(int r, int g, int b) { return ToColour(Bgr{std::uint8_t(b), std::uint8_t(g), std::uint8_t(r)}); }

TEST(Hls, KnownColours) {
  struct Case {
    Colour rgb;
    Hls hls;
  };
  // Luminance scales the mean of the largest and smallest channel to 240: grey 136 gives 136 × 240
  // / 255 = 128, and 128, 64, 0 gives 64 × 240 / 255 ≈ 60.
  for (Case c : {Case{Rgb(0, 0, 0), {160, 0, 0}}, Case{Rgb(255, 255, 255), {160, 240, 0}},
                 Case{Rgb(136, 136, 136), {160, 128, 0}}, Case{Rgb(255, 0, 0), {0, 120, 240}},
                 Case{Rgb(255, 255, 0), {40, 120, 240}}, Case{Rgb(0, 255, 0), {80, 120, 240}},
                 Case{Rgb(0, 255, 255), {120, 120, 240}}, Case{Rgb(0, 0, 255), {160, 120, 240}},
                 Case{Rgb(255, 0, 255), {200, 120, 240}}, Case{Rgb(128, 64, 0), {20, 60, 240}}}) {
    EXPECT_EQ(ColorRGBToHLS(c.rgb), c.hls) << std::hex << c.rgb;
    EXPECT_EQ(ColorHLSToRGB(c.hls.hue, c.hls.luminance, c.hls.saturation), c.rgb) << std::hex << c.rgb;
  }
}

TEST(Hls, GreysHaveUndefinedHueAndComeBackWithinOne) {
  for (int v = 0; v < 256; ++v) {
    Hls h = ColorRGBToHLS(Rgb(v, v, v));
    EXPECT_EQ(h.hue, 160);
    EXPECT_EQ(h.saturation, 0);
    Bgr back = ToBgr(ColorHLSToRGB(h.hue, h.luminance, h.saturation));
    EXPECT_LE(std::abs(back.r - v), 1) << v;
    EXPECT_EQ(back.r, back.g);
    EXPECT_EQ(back.g, back.b);
  }
}

TEST(Hls, RoundTripsStayCloseAndSettle) {
  for (int r = 0; r < 256; r += 15)
    for (int g = 0; g < 256; g += 15)
      for (int b = 0; b < 256; b += 15) {
        Hls h = ColorRGBToHLS(Rgb(r, g, b));
        Colour back = ColorHLSToRGB(h.hue, h.luminance, h.saturation);
        Bgr p = ToBgr(back);
        // The tolerance is summed over all three channels on a 15-step grid of colours, and a
        // second conversion may move luminance by at most one.
        EXPECT_LE(std::abs(p.r - r) + std::abs(p.g - g) + std::abs(p.b - b), 9) << r << " " << g << " " << b;
        Hls again = ColorRGBToHLS(back);
        EXPECT_LE(std::abs(again.luminance - h.luminance), 1);
      }
}

TEST(Hls, LuminanceAbove240LimitsChannels) {
  for (int l : {240, 250, 265}) EXPECT_EQ(ColorHLSToRGB(160, l, 0), Rgb(255, 255, 255)) << l;
  // Even with saturation, luminance 250 pushes every channel to the 255 limit.
  Bgr p = ToBgr(ColorHLSToRGB(0, 250, 120));
  EXPECT_EQ(p.r, 255);
  EXPECT_EQ(p.g, 255);
  EXPECT_EQ(p.b, 255);
}

}  // namespace
}  // namespace ol
