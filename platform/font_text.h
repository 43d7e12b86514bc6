#pragma once
// Text on a raster in a named font: fontconfig finds the face (falling back
// to the closest installed one), FreeType draws its glyphs one bit deep, as
// the canvas's plain text output does.
#include <string>

#include "platform/raster.h"

namespace ol {

enum FontStyle : unsigned { kFontBold = 1, kFontItalic = 2, kFontUnderline = 4, kFontStrikeout = 8 };

struct Font {
  std::string Name = "Tahoma";
  int Size = 8;  // points at 96 pixels per inch
  unsigned Style = 0;
  Colour Color = 0;
  bool operator==(const Font&) const = default;
};

struct TextExtent {
  int width = 0, height = 0;
};

// The advance width of the text and the font's line height (ascent plus
// descent). The text is UTF-8; a bad byte counts as U+FFFD.
TextExtent MeasureText(const Font& font, const std::string& text);

// Draws the text with a clear brush, its top-left cell corner at (x, y);
// what falls outside the raster is clipped.
void DrawText(Raster& dst, int x, int y, const Font& font, const std::string& text);

}  // namespace ol
