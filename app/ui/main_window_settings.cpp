// The main window's side of the settings file: what it takes at the first
// activation and what it hands over at close.
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "app/settings_file.h"
#include "app/ui/main_window.h"
#include "kit/ui/window_placement.h"
#include "kit/ui/window_system.h"

namespace ol::ui {

namespace {

using namespace settings_line;

// The frames window's controls keep their positions within their ranges.
void TakeFrames(const SettingsRead& read, FrameSettings& f) {
  const StoredSettings& v = read.values;
  // Only lines present in the file overwrite a field, clamped to its range: a style past the last
  // becomes kFrameStyles - 1 and a tint below -kMaxTint becomes -kMaxTint.
  auto take = [&](int line, int& field, int value, int low, int high) {
    if (read.has(line)) field = std::clamp(value, low, high);
  };
  take(kFrameStyle, f.FrameStyle, v.FrameStyle, 0, kFrameStyles - 1);
  take(kRealistic, f.RealisticNumber, v.realisticFrame, 1, kRealisticFrames);
  take(kColoured, f.ColouredNumber, v.colouredFrame, 1, kColouredFrames);
  // The fourth frame number shares the coloured frames' range.
  take(kFourth, f.SpareNumber, v.fourthFrame, 1, kColouredFrames);
  take(kRed, f.Tint.red, v.red, -kMaxTint, kMaxTint);
  take(kGreen, f.Tint.green, v.green, -kMaxTint, kMaxTint);
  take(kBlue, f.Tint.blue, v.blue, -kMaxTint, kMaxTint);
  take(kMargin, f.Margin, v.margin, 0, kMaxMargin);
  take(kDistance, f.PanelSpacing, v.panelDistance, 0, kMaxPanelSpacing);
}

void TakeText(const SettingsRead& read, TextOverlay& t) {
  const StoredSettings& v = read.values;
  if (read.has(kText)) t.Text = v.text;
  if (read.has(kPosition)) t.PositionIndex = v.PositionIndex;
  if (read.has(kUserX)) t.UserX = v.UserX;
  if (read.has(kUserY)) t.UserY = v.UserY;
  // An empty font name and a size of zero or less are ignored, so the defaults remain.
  if (read.has(kFontName) && !v.fontName.empty()) t.DialogFont.Name = t.CanvasFont.Name = v.fontName;
  if (read.has(kFontSize) && v.TextSize > 0) {
    t.DialogFont.Size = t.CanvasFont.Size = v.TextSize;
    t.TextSize = t.DialogFont.Size;
  }
  if (read.has(kFontStyle)) {
    // The stored style is ORed into the dialog font's style rather than replacing it, and the
    // canvas font copies the result.
    t.DialogFont.Style |= ParseFontStyle(v.fontStyle);
    t.CanvasFont.Style = t.DialogFont.Style;
  }
  if (read.has(kFontColour)) t.TextColor = v.TextColor;
}

// The screens as they are now, the primary one first.
std::vector<ScreenArea> Screens() {
  std::vector<ScreenArea> areas;
  QList<QScreen*> screens = QGuiApplication::screens();
  // The stable partition puts the primary screen first and keeps the order of the others.
  std::stable_partition(screens.begin(), screens.end(),
                        [](QScreen* s) { return s == QGuiApplication::primaryScreen(); });
  for (QScreen* screen : screens) {
    const QRect r = screen->availableGeometry();
    areas.push_back({r.left(), r.top(), r.width(), r.height()});
  }
  return areas;
}

void GiveFrames(const FrameSettings& f, StoredSettings& out) {
  // The frame values go back field for field under the names TakeFrames reads.
  out.FrameStyle = f.FrameStyle;
  out.realisticFrame = f.RealisticNumber;
  out.colouredFrame = f.ColouredNumber;
  out.fourthFrame = f.SpareNumber;
  out.red = f.Tint.red;
  out.green = f.Tint.green;
  out.blue = f.Tint.blue;
  out.margin = f.Margin;
  out.panelDistance = f.PanelSpacing;
}

// A text window never opened in this run hands back what was read.
void GiveText(const TextOverlay& t, StoredSettings& out) {
  if (!t.Ready) return;
  // The position comes from the list index and the scroll bars, while TakeText fills
  // PositionIndex, UserX and UserY.
  out.text = t.Text;
  out.PositionIndex = t.PositionListIndex;
  out.UserX = t.XBar.Position;
  out.UserY = t.YBar.Position;
  out.fontName = t.DialogFont.Name;
  out.TextSize = t.DialogFont.Size;
  out.fontStyle = FormatFontStyle(t.DialogFont.Style);
  out.TextColor = int(t.DialogFont.Color);
}

}  // namespace

void TForm1::readSettingsFile() {
  StoredSettings& stored = program_.stored;
  // Defaults are set before the read: -1 marks a texture, text colour, position or size that was
  // not set, and the frame colours come from a default StoredSettings.
  stored = StoredSettings{};
  EffectSettings& s = program_.settings;
  s.TextureIndex = s.TextureStrength = -1;
  TextOverlay& text = program_.text;
  text.TextColor = text.PositionIndex = text.UserX = text.UserY = text.TextSize = -1;
  program_.frames.FrameStyle = kLinedFrame;
  s.FrameFillColor = Colour(stored.FrameFillColor);
  s.FrameLineColor = Colour(stored.FrameLineColor);

  const SettingsRead read = ReadSettingsFile(SettingsFilePath());
  stored = read.values;
  // Only "1", "2" or "3" changes SkinNumber; firstIdle then applies Slate for 2 and Obsidian for
  // 3.
  if (read.has(kSkin) && (stored.skin == "1" || stored.skin == "2" || stored.skin == "3"))
    SkinNumber = stored.skin[0] - '0';
  const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
  // The copy keeps the read place in stored, while the placer gets a left and top of 0 when window
  // places cannot be known.
  SettingsRead placed = read;
  if (!WindowPlacesKnown()) placed.values.left = placed.values.top = 0;  // the compositor places the window
  const WindowPlace place =
      PlaceMainWindow(placed, {false, x(), y(), width(), height()}, desktop.width(), desktop.height(), Screens());
  if (place.maximised) {
    showMaximized();
  } else {
    PlaceFrame(*this, {place.left, place.top}, {place.width, place.height});
  }
  if (read.has(kOpenDirectory)) program_.doc.OpenDirectory = stored.OpenDirectory;
  if (read.has(kBrushDirectory)) program_.doc.BrushDirectory = stored.BrushDirectory;
  if (read.has(kFill)) s.FrameFillColor = Colour(stored.FrameFillColor);
  if (read.has(kLine)) s.FrameLineColor = Colour(stored.FrameLineColor);
  TakeFrames(read, program_.frames);
  TakeText(read, text);
  if (read.has(kTextureIndex)) s.TextureIndex = stored.TextureIndex;
  if (read.has(kTextureStrength)) s.TextureStrength = stored.TextureStrength;
  // A section mismatch only skips the status refresh; every value above has already been taken.
  if (read.sectionMismatch) return;
  refreshStatus();
}

void TForm1::writeSettingsFile() {
  // Starting from the stored values lets read values that nothing here changes go back unchanged.
  StoredSettings out = program_.stored;
  const EffectSettings& s = program_.settings;
  out.skin = std::to_string(int(style_));
  const bool maximised = isMaximized();
  // When places cannot be known and the window is not maximised, the left and top that were read
  // are written back.
  if (maximised || WindowPlacesKnown()) {  // a Wayland session keeps the place an X session wrote
    out.left = maximised ? 0 : FrameCorner(*this).x();
    out.top = maximised ? 0 : FrameCorner(*this).y();
  }
  // A maximised window stores -1 for its width and height.
  out.width = maximised ? -1 : width();
  out.height = maximised ? -1 : height();
  out.OpenDirectory = program_.doc.OpenDirectory;
  out.BrushDirectory = program_.doc.BrushDirectory;
  out.FrameFillColor = int(s.FrameFillColor);
  out.FrameLineColor = int(s.FrameLineColor);
  out.addFrame = s.AddFrame;
  GiveFrames(program_.frames, out);
  GiveText(program_.text, out);
  out.TextureIndex = s.TextureIndex;
  out.TextureStrength = s.TextureStrength;
  WriteSettingsFile(SettingsFilePath(), out);
}

}  // namespace ol::ui
