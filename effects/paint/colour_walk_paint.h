#pragma once
// What a step of the colour walk paints, shared by its two forms.
#include <emmintrin.h>

#include <algorithm>

#include "platform/hls.h"
#include "platform/raster.h"

namespace ol {

// The step's colour every so many steps: saturation up by 2 %.
inline Colour Saturated(Colour c) {
  const Hls hls = ColorRGBToHLS(c);
  return ColorHLSToRGB(hls.hue, hls.luminance, std::min(kHlsMax, hls.saturation * 102 / 100));
}

// Per channel f + (a + b) div 2, at most 255.
inline Colour Blended(Colour a, Colour b, int f) {
  const Colour halves = (a & b) + ((a ^ b) >> 1 & 0x7F7F7Fu);
  const __m128i v = _mm_adds_epu8(_mm_cvtsi32_si128(int(halves)), _mm_cvtsi32_si128(f * 0x010101));
  return Colour(_mm_cvtsi128_si32(v));
}

}  // namespace ol
