/*
 * ParametersWindowTexts fills the window's labels from fixed language lines. ApplyParamCaptions
 * walks a table of line numbers indexed by effect code and slider slot. Sentinel values in that
 * table give a blank caption, clear the caption, or leave it untouched.
 */
#include "settings/drawing_parameters_texts.h"

#include "settings/effect_list_texts.h"

namespace ol {

namespace {

// Zero matches no branch in ApplyParamCaptions, so that slot keeps whatever caption it already
// had.
constexpr int kNone = 0;
constexpr int kBlank8 = -8;
constexpr int kEmpty = -1;

constexpr int kCaptionLines[kEffectCount][kSlotCount] = {
    {43, 44, 45, 46, 47},   {43, 44, 48, 46, kNone}, {43, 44, 48, 46, 45},   {43, 44, 45, 46, kNone},
    {49, 44, 50, 46, 55},   {49, 51, 50, 46, kNone}, {49, 52, 50, 46, kNone}, {50, 53, 45, 46, kNone},
    {50, 54, 45, 46, 55},   {50, 54, 45, 46, 55},    {56, 57, 45, 58, 59},   {56, 60, 45, 61, 62},
    {43, 44, 45, 46, 47},   {63, 228, 46, kBlank8, kBlank8}, {kNone, kNone, kNone, kNone, kNone},
    {64, 65, 66, 44, 67},   {68, 69, 70, 44, 71},    {50, 54, 46, 44, 45},   {49, 44, 50, 46, kNone},
    {50, 72, 73, 74, 46},   {65, 66, 67, 47, 200},   {200, 46, 54, kNone, kNone}, {56, 70, 47, 61, 62},
    {43, 44, 47, 46, 45},   {43, 44, 63, 46, 45},    {56, 70, 47, 61, 62},   {56, 231, 45, kEmpty, kEmpty},
};

}  // namespace

DrawingParametersTexts ParametersWindowTexts(const LanguageTable& t) {
  DrawingParametersTexts x;
  x.caption = t.line(42);
  x.drawingStyle = t.line(75);
  x.softenEdges = t.line(76);
  x.texture = t.line(77);
  x.addFrame = t.line(78);
  x.addText = t.line(79);
  // The draw button's text is preceded by seven spaces.
  x.draw = std::string(7, ' ') + t.line(80);
  x.strengthPrompt = t.line(107);
  x.strengths = {t.line(108), t.line(109), t.line(110)};
  x.loadParameters = t.line(111);
  x.saveParameters = t.line(112);
  x.resetParameters = t.line(113);
  x.presetFilter = t.line(114);
  x.loadBrush = t.line(176);
  x.resetBrush = t.line(177);
  x.manualBrush = t.line(203);
  x.scriptHint = t.line(208);
  x.listItems = EffectListItems(t);
  return x;
}

void ApplyParamCaptions(EffectSettings& settings, const LanguageTable& t) {
  for (int code = 0; code < kEffectCount; ++code)
    for (int slot = 0; slot < kSlotCount; ++slot) {
      const int line = kCaptionLines[code][slot];
      std::string& caption = settings.ParamCaptions[code][slot];
      // For example, effect 13's last two slots become eight spaces each, and effect 26's last two
      // slots are cleared.
      if (line > 0)
        caption = t.line(line);
      else if (line == kBlank8)
        caption = std::string(8, ' ');
      else if (line == kEmpty)
        caption.clear();
    }
}

}  // namespace ol
