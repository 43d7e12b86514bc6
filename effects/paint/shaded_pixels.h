#pragma once
// The pixels of shaded spans: in each span every channel starts at its value
// and adds its step once a pixel, every sum rounded to a single; a pixel
// takes the truncated channels.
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

// Fills the spans as if one after the other. A channel outside 0..255 (or
// not finite) raises, with the pixels before it, in that order, written.
void ShadeSpans(std::span<const ShadedSpan> spans);

}  // namespace ol
