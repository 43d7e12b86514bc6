/*
 * Holds the print preview's integer arithmetic: the page picture's rectangle, where the drawing
 * sits on it, the full-page scale and the printed rectangle in dots. Division by a value that may
 * be zero goes through Div, which raises the division error instead of dividing. FullPageScale is
 * the exception: it checks its divisor and returns nullopt.
 */
#include "dialogs/print_layout.h"

#include <algorithm>

#include "platform/convert.h"
#include "platform/errors.h"

namespace ol {

namespace {

int Div(int a, int b) {
  if (b == 0) raiseDivByZero();
  return a / b;
}

}  // namespace

int DotsPerPixel(int printerDpi, int screenDpi) { return std::max(1, Div(printerDpi, screenDpi)); }

PrintOrientation OrientationForDrawing(int width, int height) {
  return height < width ? PrintOrientation::Landscape : PrintOrientation::Portrait;
}

Rect PagePictureRect(const PrinterPage& page, PrintOrientation orientation, int clientWidth,
                     int clientHeight) {
  // ratio is the page's height over its width in per cent. A page of 4960 x 7016 dots gives 141,
  // so a portrait picture is 130 x 183 and a landscape one is 13000 / 141 = 92 x 130.
  const int ratio = Div(page.PH * 100, page.PW);
  int width = 130, height = 130;
  if (orientation == PrintOrientation::Portrait) {
    height = 130 * ratio / 100;
  } else {
    width = Div(13000, ratio);
  }
  // Centred in the area right of the 180-pixel column: a client 500 wide with a picture 130 wide
  // gives left = (500 - 130 - 180) / 2 + 180 = 275.
  const int left = (clientWidth - width - 180) / 2 + 180;
  const int top = (clientHeight - height) / 2;
  return {left, top, left + width, top + height};
}

Rect PreviewDrawingRect(const PrinterPage& page, int pictureWidth, int pictureHeight, int width, int height,
                        int scale, int offsetX, int offsetY) {
  const int sx = Div(page.PW * 100, width);
  const int sy = Div(page.PH * 100, height);
  const int w = scale * (Div(pictureWidth * 100, sx) * page.DX) / 100;
  const int h = scale * (Div(pictureHeight * 100, sy) * page.DY) / 100;
  // The rectangle is centred on the page picture first and then moved by the offsets.
  const int x = (pictureWidth - w) / 2 + offsetX;
  const int y = (pictureHeight - h) / 2 + offsetY;
  return {x, y, x + w, y + h};
}

std::optional<int> FullPageScale(const PrinterPage& page, int width, int height) {
  if (width < height) {
    // A zero product means a zero height or zero dots per pixel, where no scale can be found.
    if (page.DY * height == 0) return std::nullopt;
    // Five points under the exact fit: a page 4960 dots high, 4 dots per pixel and a drawing 1000
    // pixels high give 496000 / 4000 - 5 = 119.
    return page.PH * 100 / (page.DY * height) - 5;
  }
  if (page.DX * width == 0) return std::nullopt;
  return page.PW * 100 / (page.DX * width) - 5;
}

Rect PrintedRect(const PrinterPage& page, Rect pagePicture, int drawingWidth, int drawingHeight, int scale,
                 int offsetX, int offsetY) {
  // The offsets, measured in page-picture pixels, become page dots times 100 here; the division by
  // 100 below turns them back into dots.
  const int cx = Div(offsetX * (page.PW * 100), pagePicture.width());
  const int cy = Div(offsetY * (page.PH * 100), pagePicture.height());
  // Dividing by 100 before taking 94 % truncates twice. With 4 dots per pixel, 1000 pixels and
  // scale 100 this gives 4000 * 94 / 100 = 3760 dots.
  const int w = (page.DX * drawingWidth * scale) / 100 * 94 / 100;
  const int h = (page.DY * drawingHeight * scale) / 100 * 94 / 100;
  const int left = (page.PW - w) / 2 + cx / 100;
  const int top = (page.PH - h) / 2 + cy / 100;
  return {left, top, left + w, top + h};
}

int ScaleFromText(const std::string& text) {
  const bool percent = !text.empty() && text.back() == '%';
  // Only one trailing "%" is dropped before the conversion, and the clamp then keeps the scale
  // within 5 to 1000.
  const int value = StrToInt(percent ? text.substr(0, text.size() - 1) : text);
  return std::clamp(value, kMinPrintScale, kMaxPrintScale);
}

}  // namespace ol
