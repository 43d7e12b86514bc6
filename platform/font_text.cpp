/*
 * Measures and draws UTF-8 text with one-bit FreeType glyphs, using fontconfig to pick a font file
 * for each name and style. A process-wide FontLibrary keeps one opened face per name, bold and
 * italic, and notes the styles that face lacks so they are synthesized. MeasureText and DrawText
 * hold the library mutex throughout, size the face to the pixel em and add up each glyph's rounded
 * advance. DrawText also places each bitmap against the baseline and then draws underline and
 * strikeout across the advanced width.
 */
#include "platform/font_text.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <cstdlib>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/arith.h"

namespace ol {

namespace {

constexpr int kPixelsPerInch = 96;

struct Face {
  FT_Face face = nullptr;
  // Set when the matched file lacks the requested weight or slant, so LoadGlyph emboldens or
  // slants every glyph instead.
  bool fakeBold = false, fakeItalic = false;
};

// The one FreeType library and the faces found so far, by name and style.
class FontLibrary {
 public:
  static FontLibrary& instance() {
    static FontLibrary lib;
    return lib;
  }
  // Guards faces_ and each face's single glyph slot, which every FreeType load overwrites.
  std::mutex mutex;

  Face& face(const Font& font) {
    bool bold = font.Style & kFontBold, italic = font.Style & kFontItalic;
    auto key = std::make_tuple(font.Name, bold, italic);
    auto it = faces_.find(key);
    // If open throws, nothing is cached, so the next request for that key tries again.
    if (it == faces_.end()) it = faces_.emplace(key, open(font.Name, bold, italic)).first;
    return it->second;
  }

 private:
  FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) raiseFailure("The font engine cannot start");
  }

  Face open(const std::string& name, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // These substitutions fill in aliases and defaults, so an unknown family still matches the
    // closest installed font.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
      if (match) FcPatternDestroy(match);
      raiseFailure("No font is installed for \"" + name + "\"");
    }
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    Face f;
    // Copied before match is destroyed, because file points into the match pattern.
    std::string path(reinterpret_cast<const char*>(file));
    FcPatternDestroy(match);
    if (FT_New_Face(ft_, path.c_str(), index, &f.face) != 0)
      raiseFailure("The font file cannot be read: " + path);
    // A weight below demibold gets synthetic bold; only an upright match gets synthetic italic, so
    // an oblique face is used as it is.
    f.fakeBold = bold && weight < FC_WEIGHT_DEMIBOLD;
    f.fakeItalic = italic && slant == FC_SLANT_ROMAN;
    return f;
  }

  FT_Library ft_ = nullptr;
  std::map<std::tuple<std::string, bool, bool>, Face> faces_;
};

std::vector<char32_t> DecodeUtf8(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    unsigned char c = s[i];
    // The lead byte's high bits give the continuation count: 110xxxxx takes 1, 1110xxxx 2,
    // 11110xxx 3, and any other byte above 0x7F gives -1.
    int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    char32_t cp = extra == 0 ? c : extra == 1 ? c & 0x1F : extra == 2 ? c & 0x0F : c & 0x07;
    // A sequence cut off by the end or broken by a non-continuation byte becomes U+FFFD and
    // consumes only its lead byte.
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      unsigned char t = s[i + k];
      ok = (t >> 6) == 2;
      cp = cp << 6 | (t & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    i += ok ? extra + 1 : 1;
  }
  return out;
}

// Points scale by 96/72 with a floor of one pixel, so 12 points gives 16.
int PixelEm(int points) { return std::max(1, MulDiv(std::abs(points), kPixelsPerInch, 72)); }

struct Sized {
  Face& f;
  int ascent, descent, em;
};

Sized SizeFace(const Font& font) {
  Face& f = FontLibrary::instance().face(font);
  int em = PixelEm(font.Size);
  if (FT_Set_Pixel_Sizes(f.face, 0, em) != 0) raiseFailure("The font \"" + font.Name + "\" has no such size");
  const FT_Size_Metrics& m = f.face->size->metrics;
  // Metrics are 26.6 fixed point, so +63 and >>6 round up to whole pixels; the descender is
  // negative.
  return Sized{f, int((m.ascender + 63) >> 6), int((-m.descender + 63) >> 6), em};
}

// Loads one glyph one bit deep, with the synthetic styles applied; its
// advance in whole pixels.
int LoadGlyph(const Sized& s, char32_t cp, bool render) {
  FT_Face face = s.f.face;
  FT_UInt index = FT_Get_Char_Index(face, cp);
  if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_MONO) != 0) return 0;
  if (s.f.fakeItalic) FT_GlyphSlot_Oblique(face->glyph);
  if (s.f.fakeBold) FT_GlyphSlot_Embolden(face->glyph);
  if (render) FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO);
  // The 26.6 advance is rounded to the nearest pixel by adding half a pixel (32) before the shift.
  return int((face->glyph->advance.x + 32) >> 6);
}

void PutBitmap(Raster& dst, const FT_Bitmap& bm, int left, int top, Bgr colour) {
  for (unsigned r = 0; r < bm.rows; ++r) {
    int y = top + int(r);
    if (y < 0 || y >= dst.height()) continue;
    const unsigned char* bits = bm.buffer + std::ptrdiff_t(r) * bm.pitch;
    Bgr* out = dst.scanLine(y);
    for (unsigned c = 0; c < bm.width; ++c) {
      int x = left + int(c);
      // Mono rows pack eight pixels per byte with the leftmost in the high bit, and only set bits
      // are painted.
      if (x >= 0 && x < dst.width() && (bits[c >> 3] & (0x80 >> (c & 7)))) out[x] = colour;
    }
  }
}

void HorizontalBand(Raster& dst, int left, int right, int top, int thickness, Bgr colour) {
  for (int y = top; y < top + thickness; ++y) {
    if (y < 0 || y >= dst.height()) continue;
    for (int x = std::max(left, 0); x < std::min(right, dst.width()); ++x) dst.scanLine(y)[x] = colour;
  }
}

}  // namespace

TextExtent MeasureText(const Font& font, const std::string& text) {
  std::lock_guard lock(FontLibrary::instance().mutex);
  Sized s = SizeFace(font);
  int width = 0;
  for (char32_t cp : DecodeUtf8(text)) width += LoadGlyph(s, cp, false);
  return TextExtent{width, s.ascent + s.descent};
}

void DrawText(Raster& dst, int x, int y, const Font& font, const std::string& text) {
  std::lock_guard lock(FontLibrary::instance().mutex);
  Sized s = SizeFace(font);
  const Bgr colour = ToBgr(font.Color);
  // bitmap_top is measured upward from this baseline, which lies ascent pixels below the cell top
  // y.
  const int baseline = y + s.ascent;
  int pen = x;
  for (char32_t cp : DecodeUtf8(text)) {
    int advance = LoadGlyph(s, cp, true);
    const FT_GlyphSlot g = s.f.face->glyph;
    PutBitmap(dst, g->bitmap, pen + g->bitmap_left, baseline - g->bitmap_top, colour);
    pen += advance;
  }
  // Line thickness is em / 14 with a floor of 1: a 16-pixel em gives 1 and a 28-pixel em gives 2.
  const int thickness = std::max(1, s.em / 14);
  if (font.Style & kFontUnderline)
    HorizontalBand(dst, x, pen, baseline + 1 + thickness / 2, thickness, colour);
  // Strikeout's top lies 3/10 of the em above the baseline, so a 20-pixel em puts it 6 pixels up.
  if (font.Style & kFontStrikeout) HorizontalBand(dst, x, pen, baseline - s.em * 3 / 10, thickness, colour);
}

}  // namespace ol
