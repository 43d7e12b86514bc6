/*
 * Converts colours between RGB bytes and the HLS scale of kHlsMax in integer arithmetic, rounding
 * at each division. ColorRGBToHLS takes luminance from the channel extremes, saturation from their
 * spread, and hue from which channel is largest. ColorHLSToRGB builds two levels from luminance
 * and saturation, then reads each channel from HueToChannel at the hue shifted by a third of the
 * circle.
 */
#include "platform/hls.h"

#include <algorithm>

#include "platform/arith.h"

namespace ol {
namespace {

constexpr int kRgbMax = 255;

// How far the channel lies below the maximum, as a share of the spread in sixths of the hue
// circle, rounded to the nearest step.
int HueDelta(int cMax, int channel, int spread) {
  return ((cMax - channel) * (kHlsMax / 6) + spread / 2) / spread;
}

// Rises from n1 to n2 over the first sixth, holds n2 until half, falls back over the next sixth
// and stays n1 after that.
int HueToChannel(int n1, int n2, int hue) {
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  if (hue < kHlsMax / 6) return n1 + ((n2 - n1) * hue + kHlsMax / 12) / (kHlsMax / 6);
  if (hue < kHlsMax / 2) return n2;
  if (hue < kHlsMax * 2 / 3)
    return n1 + ((n2 - n1) * (kHlsMax * 2 / 3 - hue) + kHlsMax / 12) / (kHlsMax / 6);
  return n1;
}

std::uint8_t ScaleToByte(int v) { return ClampByte((v * kRgbMax + kHlsMax / 2) / kHlsMax); }

}  // namespace

Hls ColorRGBToHLS(Colour rgb) {
  Bgr p = ToBgr(rgb);
  int r = p.r, g = p.g, b = p.b;
  int cMax = std::max({r, g, b}), cMin = std::min({r, g, b});
  int sum = cMax + cMin, spread = cMax - cMin;
  Hls out{kHlsUndefinedHue, (sum * kHlsMax + kRgbMax) / (2 * kRgbMax), 0};
  // No spread is a grey: hue stays undefined and saturation 0.
  if (spread == 0) return out;

  if (out.luminance <= kHlsMax / 2)
    out.saturation = (spread * kHlsMax + sum / 2) / sum;
  else
    out.saturation = (spread * kHlsMax + (2 * kRgbMax - sum) / 2) / (2 * kRgbMax - sum);

  int dr = HueDelta(cMax, r, spread), dg = HueDelta(cMax, g, spread), db = HueDelta(cMax, b, spread);
  int hue;
  // A largest red centres the hue on 0, green on a third and blue on two thirds, and the other two
  // deltas shift it within that sector.
  if (r == cMax)
    hue = db - dg;
  else if (g == cMax)
    hue = kHlsMax / 3 + dr - db;
  else
    hue = kHlsMax * 2 / 3 + dg - dr;
  if (hue < 0) hue += kHlsMax;
  if (hue > kHlsMax) hue -= kHlsMax;
  out.hue = hue;
  return out;
}

Colour ColorHLSToRGB(int hue, int luminance, int saturation) {
  // A saturation of 0 ignores hue and gives a grey at the luminance level.
  if (saturation == 0) {
    std::uint8_t v = ClampByte(luminance * kRgbMax / kHlsMax);
    return ToColour(Bgr{v, v, v});
  }
  int magic2 = luminance <= kHlsMax / 2
                   ? (luminance * (kHlsMax + saturation) + kHlsMax / 2) / kHlsMax
                   : luminance + saturation - (luminance * saturation + kHlsMax / 2) / kHlsMax;
  int magic1 = 2 * luminance - magic2;
  Bgr p;
  p.r = ScaleToByte(HueToChannel(magic1, magic2, hue + kHlsMax / 3));
  p.g = ScaleToByte(HueToChannel(magic1, magic2, hue));
  p.b = ScaleToByte(HueToChannel(magic1, magic2, hue - kHlsMax / 3));
  return ToColour(p);
}

}  // namespace ol
