// The main window's side of the settings file: what it takes at the first
// activation and what it hands over at close.
#include <QGuiApplication>
#include <QScreen>

#include "app/settings_file.h"
#include "app/ui/main_window.h"

namespace ol::ui {

void TForm1::readSettingsFile() {
  using namespace settings_line;
  StoredSettings& stored = program_.stored;
  stored = StoredSettings{};
  EffectSettings& s = program_.settings;
  s.TextureIndex = s.TextureStrength = -1;
  s.FrameFillColor = Colour(stored.FrameFillColor);
  s.FrameLineColor = Colour(stored.FrameLineColor);

  const SettingsRead read = ReadSettingsFile(SettingsFilePath());
  stored = read.values;
  if (read.has(kSkin) && (stored.skin == "1" || stored.skin == "2" || stored.skin == "3"))
    SkinNumber = stored.skin[0] - '0';
  const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
  const WindowPlace place =
      PlaceMainWindow(read, {false, x(), y(), width(), height()}, desktop.width(), desktop.height());
  if (place.maximised) {
    showMaximized();
  } else {
    move(place.left, place.top);
    resize(place.width, place.height);
  }
  if (read.has(kOpenDirectory)) program_.doc.OpenDirectory = stored.OpenDirectory;
  if (read.has(kBrushDirectory)) program_.doc.BrushDirectory = stored.BrushDirectory;
  if (read.has(kFill)) s.FrameFillColor = Colour(stored.FrameFillColor);
  if (read.has(kLine)) s.FrameLineColor = Colour(stored.FrameLineColor);
  if (read.has(kTextureIndex)) s.TextureIndex = stored.TextureIndex;
  if (read.has(kTextureStrength)) s.TextureStrength = stored.TextureStrength;
  if (read.sectionMismatch) return;
  refreshStatus();
}

void TForm1::writeSettingsFile() {
  StoredSettings out = program_.stored;
  const EffectSettings& s = program_.settings;
  out.skin = std::to_string(int(style_));
  const bool maximised = isMaximized();
  out.left = maximised ? 0 : x();
  out.top = maximised ? 0 : y();
  out.width = maximised ? -1 : width();
  out.height = maximised ? -1 : height();
  out.OpenDirectory = program_.doc.OpenDirectory;
  out.BrushDirectory = program_.doc.BrushDirectory;
  out.FrameFillColor = int(s.FrameFillColor);
  out.FrameLineColor = int(s.FrameLineColor);
  out.addFrame = s.AddFrame;
  out.TextureIndex = s.TextureIndex;
  out.TextureStrength = s.TextureStrength;
  WriteSettingsFile(SettingsFilePath(), out);
}

}  // namespace ol::ui
