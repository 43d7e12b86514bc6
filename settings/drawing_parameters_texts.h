#pragma once
// The drawing-parameters window's texts in a language: its labels, buttons,
// menu and the slider captions of every effect.
#include <array>
#include <string>

#include "i18n/language_table.h"
#include "raster/effect_settings.h"

namespace ol {

struct DrawingParametersTexts {
  std::string caption, drawingStyle, softenEdges, texture, addFrame, addText, draw;
  std::string strengthPrompt;
  std::array<std::string, 3> strengths;
  std::string loadParameters, saveParameters, resetParameters, presetFilter;
  std::string loadBrush, resetBrush, manualBrush;
  std::string scriptHint;
  std::array<std::string, kEffectRows> listItems;
};

DrawingParametersTexts ParametersWindowTexts(const LanguageTable& table);

// Writes the caption of every effect's five sliders; slots without a line
// stay empty.
void ApplyParamCaptions(EffectSettings& settings, const LanguageTable& table);

}  // namespace ol
