#pragma once
// The pixels of shaded spans: in each span every channel starts at its value
// and adds its step once a pixel, every sum rounded to a single; a pixel
// takes the truncated channels.
#include <cstdint>
#include <span>

#include "platform/raster.h"

namespace ol {

struct SpanColour {
  float b, g, r;
};

struct ShadedSpan {
  Bgr* out;
  int n;
  SpanColour start, step;
};

// Pixel k of a span whose channels stay within a byte.
inline Bgr ShadedPixel(SpanColour start, SpanColour step, int k) {
  float b = start.b, g = start.g, r = start.r;
  for (int i = 0; i < k; ++i) b += step.b, g += step.g, r += step.r;
  return Bgr{std::uint8_t(int(b)), std::uint8_t(int(g)), std::uint8_t(int(r))};
}

// Fills the spans as if one after the other. A channel outside 0..255 (or
// not finite) raises, with the pixels before it, in that order, written.
void ShadeSpans(std::span<const ShadedSpan> spans);

}  // namespace ol
