/*
 * EffectName returns an effect's English name by indexing a fixed table with the effect code.
 */
#include "settings/effect_names.h"

#include <array>

namespace ol {

const std::string& EffectName(int code) {
  static const std::array<std::string, 27> names = {
      "Pencil sketch 1", "Pencil sketch 2 (b&w)", "Pencil sketch 3 (color)", "Pen & Ink sketch 1",
      "Painting 1 (watercolor)", "Painting 2 (bilateral filter)", "Painting 3 (median + bilateral filter)",
      "Painting 4 (recursive median filter)", "Painting 5 (watercolor)", "Painting 6 (oil painting)",
      "Pixelation", "Colored dots", "Vivify photo", "Merge source and result images",
      "Frame, texture and text only", "Painting 7 (brushstrokes)", "Oil pastel sketch (color)", "Cartoon 1",
      "Cartoon 2", "Vintage photo", "Painting 8 (expressive brushstrokes)", "Pen & Ink sketch 2", "Emergence",
      "Pencil sketch 4", "Pencil sketch 5", "Emergence 2", "Linear halftoning"};
  // The empty string is static, so the reference returned for a code outside 0..26 stays valid.
  static const std::string none;
  return code >= 0 && code < 27 ? names[code] : none;
}

}  // namespace ol
