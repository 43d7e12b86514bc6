/*
 * Smooths text by copying the area under it out of the canvas and scaling that copy to twice its
 * size. The text is drawn on it in a font of twice the size, and each 2 x 2 block is averaged back
 * before the area is copied into the canvas. AverageDown relies on the large raster being exactly
 * twice the small one in each dimension.
 */
#include "raster/anti_alias_text.h"

#include "platform/canvas.h"

namespace ol {

namespace {

void AverageDown(const Raster& big, Raster& small) {
  for (int r = 0; r < small.height(); ++r) {
    const Bgr* top = big.scanLine(2 * r);
    const Bgr* bottom = big.scanLine(2 * r + 1);
    Bgr* out = small.scanLine(r);
    for (int p = 0; p < small.width(); ++p) {
      const Bgr a = top[2 * p], b = top[2 * p + 1], c = bottom[2 * p], d = bottom[2 * p + 1];
      // Integer division truncates: channels 255, 255, 0, 0 average to 127.
      out[p] = Bgr{std::uint8_t((a.b + b.b + c.b + d.b) / 4), std::uint8_t((a.g + b.g + c.g + d.g) / 4),
                   std::uint8_t((a.r + b.r + c.r + d.r) / 4)};
    }
  }
}

}  // namespace

void WriteAntiAlias(Raster& canvas, const Font& font, int x, int y, const std::string& text) {
  const TextExtent extent = MeasureText(font, text);
  const int w = extent.width + 10, h = extent.height;
  // Text of no height leaves the canvas untouched.
  if (h <= 0) return;
  Raster small(w, h);
  CopyRect(small, Rect{0, 0, w, h}, canvas, Rect{x, y, x + w, y + h});
  Raster big(2 * w, 2 * h);
  CopyRect(big, Rect{0, 0, 2 * w, 2 * h}, small, Rect{0, 0, w, h});
  Font doubled = font;
  doubled.Size = font.Size * 2;
  DrawText(big, -2, 0, doubled, text);
  AverageDown(big, small);
  CopyRect(canvas, Rect{x, y, x + w, y + h}, small, Rect{0, 0, w, h});
}

}  // namespace ol
