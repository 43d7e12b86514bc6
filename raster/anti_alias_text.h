#pragma once
// Smooth text: drawn at twice the size and averaged down 2 x 2.
#include <string>

#include "platform/font_text.h"

namespace ol {

// Draws the text in the font at (x, y). The area it covers (the text's
// width + 10 by its height) is enlarged, written on at double size and
// averaged back, so glyph edges take shades between text and background.
void WriteAntiAlias(Raster& canvas, const Font& font, int x, int y, const std::string& text);

}  // namespace ol
