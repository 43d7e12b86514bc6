#pragma once
// Per-pixel tone adjustments, in place, every result clamped to 0..255.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// Percent <= 0 darkens toward black, > 0 lightens toward white.
void ChangeBrightness(Raster& bmp, int percent);
// Every channel moved away from level (toward it for a negative percent).
void ContrastAroundLevel(Raster& bmp, int level, int percent);
// Every channel moved away from the pixel's grey. Pumps after each row of a
// full render and stops at an abort, the rows done staying adjusted.
void ChangeSaturation(Raster& bmp, int percent, RunContext& ctx);

}  // namespace ol
