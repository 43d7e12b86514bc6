#pragma once
// Hue, luminance and saturation on the 0..240 scale of the colour dialog,
// by the classic integer algorithm. A grey has hue 160 and saturation 0.
#include "platform/raster.h"

namespace ol {

constexpr int kHlsMax = 240;
constexpr int kHlsUndefinedHue = kHlsMax * 2 / 3;

struct Hls {
  int hue, luminance, saturation;
  bool operator==(const Hls&) const = default;
};

Hls ColorRGBToHLS(Colour rgb);
// Luminance above 240 is accepted; channels are limited to 0..255.
Colour ColorHLSToRGB(int hue, int luminance, int saturation);

}  // namespace ol
