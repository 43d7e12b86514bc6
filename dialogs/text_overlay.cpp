/*
 * Places one line of text over the drawing through two clamped bars and keeps the pixels under it
 * so a preview can be undone. SaveBackground fixes TextLeft and TextTop and copies the area under
 * the text. Writing always comes after saving, and EraseText copies that area back to the same
 * place. FormActivate sets the ranges the first time, restores a user-defined place, saves the
 * background and sets Ready. Redraw then erases the old preview, recomputes the place and writes
 * again. Apply writes for good with the dialog's font, and Close only erases.
 */
#include "dialogs/text_overlay.h"

#include <algorithm>

#include "app/zoom.h"
#include "platform/canvas.h"
#include "raster/anti_alias_text.h"

namespace ol {

void ScrollRange::setRange(int min, int max) {
  Min = min;
  // An inverted range collapses to its minimum, and the position is clamped again: with position
  // 80, setRange(-90, 50) leaves it at 50.
  Max = std::max(min, max);
  setPosition(Position);
}

void ScrollRange::setPosition(int p) { Position = std::clamp(p, Min, Max); }

namespace {

// Digits only, within 0..max.
bool ReadBarText(const std::string& text, int max, int& value) {
  if (text.empty() || !IsNumber(text)) return false;
  long long v = 0;
  for (char c : text) {
    // The check runs after each digit, so the long long never grows past max * 10 + 9. With max
    // 640, "0700" fails at 700, and "0042" reads as 42.
    v = v * 10 + (c - '0');
    if (v > max) return false;
  }
  value = int(v);
  return true;
}

}  // namespace

void TextOverlay::MoveXBar(int position) {
  XBar.setPosition(position);
  UserX = XBar.Position;
}

void TextOverlay::MoveYBar(int position) {
  YBar.setPosition(position);
  UserY = YBar.Position;
}

bool TextOverlay::AcceptXText(const std::string& text) {
  int v;
  if (!ReadBarText(text, XBar.Max, v)) return false;
  MoveXBar(v);
  return true;
}

bool TextOverlay::AcceptYText(const std::string& text) {
  int v;
  if (!ReadBarText(text, YBar.Max, v)) return false;
  MoveYBar(v);
  return true;
}

void TextOverlay::SetDrawingFont() {
  CanvasFont.Color = DialogFont.Color;
  CanvasFont.Size = DialogFont.Size;
  CanvasFont.Style = DialogFont.Style;
}

void TextOverlay::SetPos(const TextTarget& t) {
  const int i = PositionListIndex;
  if (i < 1 || i > 9) return;
  const TextExtent plain = MeasureText(CanvasFont, Text);
  const int rightTw =
      CanvasFont.Style == kFontItalic ? MeasureText(CanvasFont, shownText()).width : plain.width;
  const int w = t.ResultWidth, h = t.ResultHeight;
  // With a frame the margin is half the size difference: a result 800 wide around a source 700
  // wide gives 50, so the left anchor is x = 53.
  const int mx = t.AddFrame ? (t.ResultWidth - t.SourceWidth) / 2 : 0;
  const int my = t.AddFrame ? (t.ResultHeight - t.SourceHeight) / 2 : 0;
  // Index 1..9 reads row by row: 5 gives column 1 and row 1 (centred), and 9 gives column 2 and
  // row 2 (bottom right).
  const int column = (i - 1) % 3, row = (i - 1) / 3;
  MoveXBar(column == 0 ? mx + 3 : column == 1 ? (w - plain.width) / 2 : w - (mx + 3) - rightTw);
  MoveYBar(row == 0 ? my + 3 : row == 1 ? (h - plain.height) / 2 : h - my + 3 - plain.height);
}

void TextOverlay::SetBarRanges(int xMin, int xMax, int yMin, int yMax) {
  const int x = XBar.Position, y = YBar.Position;
  XBar.setRange(xMin, xMax);
  YBar.setRange(yMin, yMax);
  if (XBar.Position != x) UserX = XBar.Position;
  if (YBar.Position != y) UserY = YBar.Position;
}

void TextOverlay::Redraw(TextTarget& t) {
  if (!Ready) return;
  SetDrawingFont();
  const TextExtent e = MeasureText(CanvasFont, Text);
  // Only the minima follow the text: a text 200 wide may start at x = -300, that is 150 % of its
  // width off the left edge.
  SetBarRanges(e.width * -150 / 100, XBar.Max, e.height * -150 / 100, YBar.Max);
  SetPos(t);
  // The erase uses the place saved with the last preview, not the bars SetPos just moved.
  if (TextShown) EraseText(t.drawing);
  WriteText(t);
  TextShown = true;
}

void TextOverlay::SaveBackground(const Raster& drawing) {
  const TextExtent e = MeasureText(CanvasFont, shownText());
  // The saved box is 50 pixels wider and 20 taller than the text and starts 1 left of and 5 above
  // the bar position. It therefore also holds the shadow drawn one pixel down and right.
  const int w = e.width + 50, h = e.height + 20;
  BackgroundBitmap.setSize(w, h);
  TextLeft = XBar.Position - 1;
  TextTop = YBar.Position - 5;
  CopyRect(BackgroundBitmap, Rect{0, 0, w, h}, drawing, Rect{TextLeft, TextTop, TextLeft + w, TextTop + h});
}

void TextOverlay::WriteWithShadow(Raster& drawing, const Font& font) const {
  if (Shadow) {
    Font shadow = font;
    // The black shadow is written first, so the text covers it.
    shadow.Color = 0;
    WriteAntiAlias(drawing, shadow, TextLeft + 1, TextTop + 1, shownText());
  }
  WriteAntiAlias(drawing, font, TextLeft, TextTop, shownText());
}

void TextOverlay::WriteText(TextTarget& t) {
  SaveBackground(t.drawing);
  WriteWithShadow(t.drawing, CanvasFont);
}

void TextOverlay::EraseText(Raster& drawing) const {
  const int w = BackgroundBitmap.width(), h = BackgroundBitmap.height();
  CopyRect(drawing, Rect{TextLeft, TextTop, TextLeft + w, TextTop + h}, BackgroundBitmap, Rect{0, 0, w, h});
}

void TextOverlay::FormActivate(TextTarget& t) {
  // The remembered colour is masked to 24 bits. An unset (negative) colour gives white, an index
  // outside 0..9 gives bottom right, and a negative size gives 12.
  const Colour colour = TextColor >= 0 ? Colour(TextColor & 0xFFFFFF) : kTextWhite;
  DialogFont.Color = DialogColor = CanvasFont.Color = colour;
  PositionListIndex = PositionIndex >= 0 && PositionIndex <= 9 ? PositionIndex : kBottomRight;
  DialogFont.Size = TextSize >= 0 ? TextSize : 12;
  if (TextShown) {
    Redraw(t);
    return;
  }
  const TextExtent e = MeasureText(CanvasFont, Text);
  SetBarRanges(e.width * -150 / 100, t.ResultWidth, e.height * -150 / 100, t.ResultHeight);
  if (PositionListIndex == kUserDefinedPosition) {
    if (UserX >= 0) MoveXBar(UserX);
    if (UserY >= 0) MoveYBar(UserY);
  }
  SaveBackground(t.drawing);
  TextShown = true;
  Ready = true;
  Redraw(t);
}

void TextOverlay::Apply(TextTarget& t) {
  // TextShown goes false after the final write, so a later Close leaves the applied text in place.
  CanvasFont = DialogFont;
  if (TextShown) EraseText(t.drawing);
  WriteWithShadow(t.drawing, CanvasFont);
  TextShown = false;
}

void TextOverlay::Close(Raster& drawing) {
  if (TextShown) EraseText(drawing);
  TextShown = false;
}

void TextOverlay::ChoosePosition(const TextTarget& t, int index) {
  // Both the list and the remembered index change. SetPos leaves the bars alone for index 0.
  PositionListIndex = PositionIndex = index;
  SetPos(t);
}

void TextOverlay::FontDialogDone(const Font* chosen) {
  if (chosen) {
    const Colour colour = DialogFont.Color;
    DialogFont = *chosen;
    // The font dialog's choice keeps the colour already chosen. Colour and size are remembered
    // even after a cancel.
    DialogFont.Color = colour;
    CanvasFont = DialogFont;
  }
  DialogColor = DialogFont.Color;
  TextColor = DialogFont.Color;
  TextSize = DialogFont.Size;
}

void TextOverlay::ColourChosen(Colour colour) {
  DialogColor = DialogFont.Color = CanvasFont.Color = colour;
  TextColor = colour;
}

}  // namespace ol
