#pragma once
// One line of text laid over the drawing: its settings, its anchor, the
// live preview with the drawing saved under it, and the final drawing. The
// text window owns it in the running program; the result finishing uses it
// without the window.
#include <cstdint>
#include <string>

#include "platform/font_text.h"
#include "platform/raster.h"

namespace ol {

constexpr Colour kTextWhite = 0xFFFFFF;

// A scroll bar's range and position; the position stays inside the range.
struct ScrollRange {
  int Min = 0, Max = 100, Position = 0;
  void setRange(int min, int max);
  void setPosition(int p);
};

// What the overlay needs of the main window.
struct TextTarget {
  Raster& drawing;
  int ResultWidth, ResultHeight, SourceWidth, SourceHeight;
  bool AddFrame;  // "Add a frame" of the drawing-parameters window
};

// The anchor positions of the position list.
enum TextAnchor { kUserDefinedPosition = 0, kBottomRight = 9 };

class TextOverlay {
 public:
  // The window's controls.
  std::string Text = "Ombrelucidor";
  int PositionListIndex = kBottomRight;
  bool Shadow = true;
  ScrollRange XBar, YBar;
  Font DialogFont;                  // the font dialog's font
  Colour DialogColor = kTextWhite;  // the colour dialog's colour
  Font CanvasFont;                  // the drawing canvas's font

  Raster BackgroundBitmap;
  bool TextShown = false;
  bool Ready = false;
  int TextLeft = 0, TextTop = 0;
  // Remembered settings; -1 is unset.
  std::int64_t TextColor = -1;
  int PositionIndex = -1, TextSize = -1, UserX = -1, UserY = -1;

  // Prepares the overlay and draws the preview.
  void FormActivate(TextTarget& t);
  // The redraw request; ignored until the first activation has finished.
  // Only a preview still on the drawing is erased first: whoever replaces
  // the drawing clears TextShown, and a background saved from the old one
  // is never copied back.
  void Redraw(TextTarget& t);
  // Anchor position to bar positions; the user-defined position moves nothing.
  void SetPos(const TextTarget& t);
  void WriteText(TextTarget& t);
  void EraseText(Raster& drawing) const;
  // "OK": the text for good at the last preview's place. The caller repaints
  // and records the drawing.
  void Apply(TextTarget& t);
  // The window closes: a preview still shown is erased.
  void Close(Raster& drawing);

  // A bar moved (by the user or by the code): it is remembered as the user's.
  void MoveXBar(int position);
  void MoveYBar(int position);
  // A position box's text: digits within 0..the bar's maximum move the bar
  // and give true; anything else (an empty box too) gives false, and the box
  // shows the bar's position again.
  bool AcceptXText(const std::string& text);
  bool AcceptYText(const std::string& text);
  // The position list changed (to 0 also when the user points at a bar or
  // enters a position box).
  void ChoosePosition(const TextTarget& t, int index);
  // After the font dialog (chosen is null when it was cancelled) and after
  // the colour dialog's OK; the caller fires the redraw.
  void FontDialogDone(const Font* chosen);
  void ColourChosen(Colour colour);

  // What the preview and "OK" write: the text followed by one blank.
  std::string shownText() const { return Text + " "; }

 private:
  void SetDrawingFont();
  // A bar the new range moves counts as moved.
  void SetBarRanges(int xMin, int xMax, int yMin, int yMax);
  void SaveBackground(const Raster& drawing);
  void WriteWithShadow(Raster& drawing, const Font& font) const;
};

}  // namespace ol
