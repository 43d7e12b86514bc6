/*
 * Fills the text window's captions from a language table: the ten position names come from
 * consecutive lines, and "OK" stays untranslated.
 */
#include "dialogs/text_window_texts.h"

namespace ol {

TextWindowTexts TextWindowTextsFrom(const LanguageTable& t) {
  TextWindowTexts x;
  x.cancel = t.line(137);
  x.caption = t.line(138);
  x.enterText = t.line(139);
  x.font = t.line(140);
  x.colour = t.line(141);
  for (int i = 0; i < 10; ++i) x.positions[i] = t.line(142 + i);
  x.shadow = t.line(152);
  x.ok = "OK";
  return x;
}

}  // namespace ol
