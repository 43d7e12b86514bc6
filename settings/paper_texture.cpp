/*
 * Clamps the number to 0 to 9 and copies atlas cell (n % 5, n / 5) of 256 x 256 cells; for
 * example, 7 takes column 2, row 1.
 */
#include "settings/paper_texture.h"

#include <algorithm>

namespace ol {

void SelectPaperTexture(EffectSettings& settings, ResourceStore& store, int number) {
  settings.TextureNumber = std::clamp(number, 0, 9);
  const int n = settings.TextureNumber;
  CopyAtlasCell(store.paperTextures(), store.paperTile, 256, 256, n % 5, n / 5);
}

}  // namespace ol
