/*
 * Maps the texture-strength setting to each effect's own strength and applies soften-then-texture
 * finishing, the paper tile repeating every tile size.
 */
#include "effects/sketch/sketch_paper.h"

#include "raster/finishing.h"
#include "raster/soften_sharpen.h"

namespace ol {

int PencilToneTextureStrength(const EffectSettings& settings) {
  constexpr int kStrengths[] = {128, 200, 400};
  const int item = settings.TextureStrengthItem;
  // An item outside 0..2 falls back to 128.
  return kStrengths[item < 0 || item > 2 ? 0 : item];
}

int HatchingTextureStrength(const EffectSettings& settings) { return 2 * settings.textureStrength(); }

void FinishOnWholeTile(Raster& dst, int strength, RunContext& ctx) {
  if (ctx.settings.SoftenEdges) Soften(dst);
  if (ctx.settings.Texture) LayPaperTexture(dst, ctx.store.paperTile, strength, TilePeriod::Size);
}

}  // namespace ol
