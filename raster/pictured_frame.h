#pragma once
// A drawing put into the picture of a real frame: the frame's light opening
// is found, the frame scaled so that the opening takes the drawing's size,
// and the drawing drawn into it.
#include "platform/raster.h"

namespace ol {

// A frame pixel belongs to the opening when its colour number (red in the
// low byte) is at least this: near-white, led by the blue byte.
constexpr Colour kOpeningColour = 0xD2F000;
inline bool IsOpening(Bgr p) { return ToColour(p) >= kOpeningColour; }

// Added to red, green and blue of the frame picture, each clamped to 0..255.
struct FrameTint {
  int red = 0, green = 0, blue = 0;
};
void TintRaster(Raster& bmp, FrameTint tint);

// The frame's margins around its opening, scanned from a quarter of the way
// in along the middle row and column. The right and bottom margins stop two
// pixels short of the frame's border.
struct FrameOpening {
  int left = 0, right = 0, top = 0, bottom = 0;
};
FrameOpening FindFrameOpening(const Raster& frame);

// Replaces bmp by the frame picture scaled around it (one row less than the
// scale gives). A landscape frame turns for a portrait drawing. The tint
// applies to the frame only, after the opening is found.
void FitIntoFrame(Raster& bmp, Raster frame, FrameTint tint = {});

}  // namespace ol
