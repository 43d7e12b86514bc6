#pragma once
// Loading and resetting the custom brush tip of the stroke painters, the
// model side of the drawing-parameters window's two brush buttons.
#include <string>

#include "raster/resource_store.h"
#include "raster/effect_settings.h"

namespace ol {

// A picture's longer side is first reduced to this, which keeps the tip
// at most 1420 x 1420 pixels.
constexpr int kCustomBrushMaxSide = 1000;

// The tip made from a picture: a white square 42 % larger than the
// picture's longer side, the picture centred on it.
Raster CustomBrushTip(const Raster& picture);

// Reads the picture, makes it the custom brush and ticks its use. Returns
// the picture's folder with its trailing separator. A picture that cannot
// be read raises, and the brush and the settings stay as they were.
std::string LoadCustomBrush(const std::string& path, ResourceStore& store, EffectSettings& settings);

// Stops using the custom brush, which stays loaded. True when it was in use,
// so that the window restarts the preview.
bool ResetCustomBrush(EffectSettings& settings);

}  // namespace ol
