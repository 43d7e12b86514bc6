#pragma once
// The print preview's arithmetic: the small page picture, the drawing placed
// on it, the "Full page" scale and the rectangle printed on the page. All in
// integers, as the preview window computes them.
#include <optional>
#include <string>

#include "platform/canvas.h"

namespace ol {

enum class PrintOrientation { Portrait, Landscape };
enum class PrintPlacement { FullPage, Center, UserDefined };

constexpr int kMinPrintScale = 5, kMaxPrintScale = 1000;
constexpr int kMinPrintOffset = -200, kMaxPrintOffset = 200;

// The print-preview window's state (TForm6 in the running program).
struct PrintPreviewState {
  bool NoPrinter = false;
  PrintPlacement Placement = PrintPlacement::Center;
  int Scale = 100;               // the scale up-down, per cent
  int OffsetX = 0, OffsetY = 0;  // the offset labels
};

// The printer's page in its dots and its dots per screen pixel.
struct PrinterPage {
  int PW = 0, PH = 0;
  int DX = 0, DY = 0;
};

// Printer dots per screen pixel; at least 1, so that a printer coarser than
// the screen still prints the drawing.
int DotsPerPixel(int printerDpi, int screenDpi);

// Landscape for a drawing wider than high.
PrintOrientation OrientationForDrawing(int width, int height);

// The page picture, 130 pixels on its short side, centred in the client area
// right of the 180-pixel control column.
Rect PagePictureRect(const PrinterPage& page, PrintOrientation orientation, int clientWidth,
                     int clientHeight);

// Where the drawing of width x height (the finished size) lies on a page
// picture of pictureWidth x pictureHeight, in that picture's pixels.
Rect PreviewDrawingRect(const PrinterPage& page, int pictureWidth, int pictureHeight, int width, int height,
                        int scale, int offsetX, int offsetY);

// The scale at which the drawing's longer side fills the page's, less five
// points; nullopt for an empty drawing or page.
std::optional<int> FullPageScale(const PrinterPage& page, int width, int height);

// The rectangle printed on the page, in printer dots: the drawing at 94 % of
// its pixel size times the dots per pixel and the scale, centred, moved by
// the offsets measured on the page picture.
Rect PrintedRect(const PrinterPage& page, Rect pagePicture, int drawingWidth, int drawingHeight, int scale,
                 int offsetX, int offsetY);

// The scale box's text, with or without a trailing "%", clamped to the scale
// range; a text that is no number raises the conversion error.
int ScaleFromText(const std::string& text);

}  // namespace ol
