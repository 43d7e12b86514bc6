#pragma once
#include "raster/resource_store.h"
#include "raster/effect_settings.h"

namespace ol {

// Sets the texture spinner (0..9) and copies that paper texture into the
// paper tile the effects read.
void SelectPaperTexture(EffectSettings& settings, ResourceStore& store, int number);

}  // namespace ol
