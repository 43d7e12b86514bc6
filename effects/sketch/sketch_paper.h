#pragma once
// The finishing that the pencil-tone and hatching effects apply themselves:
// their own texture strengths, the tile repeating every tile size.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// 128, 200 or 400 for light, normal or strong.
int PencilToneTextureStrength(const EffectSettings& settings);
// 128, 256 or 512: twice the finishing pass's strengths.
int HatchingTextureStrength(const EffectSettings& settings);

// Softens when "Soften edges" is ticked, then lays the paper tile at
// `strength` when "Texture" is ticked, repeating every tile size.
void FinishOnWholeTile(Raster& dst, int strength, RunContext& ctx);

}  // namespace ol
