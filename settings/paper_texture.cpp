#include "settings/paper_texture.h"

#include <algorithm>

namespace ol {

void SelectPaperTexture(EffectSettings& settings, ResourceStore&, int number) {
  settings.TextureNumber = std::clamp(number, 0, 9);
}

}  // namespace ol
