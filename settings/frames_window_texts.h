#pragma once
// The frames window's texts in a language: caption, labels and the six
// frame styles.
#include <array>
#include <string>

#include "i18n/language_table.h"
#include "settings/frame_settings.h"

namespace ol {

struct FramesWindowTexts {
  std::string caption, frameStyle, fillColor, lineColor, marginSize, panelSpacing;
  std::array<std::string, kFrameStyles> styles;
};

FramesWindowTexts FramesTexts(const LanguageTable& table);

}  // namespace ol
