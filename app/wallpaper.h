#pragma once
// Setting the drawing as the desktop wallpaper: the file it is written to,
// and the commands that make the running desktop show it. Commands are
// argument lists, run without a shell.
#include <functional>
#include <string>
#include <vector>

#include "i18n/desktop_texts.h"
#include "platform/raster.h"

namespace ol {

struct ExternalCommand {
  std::string program;
  std::vector<std::string> arguments;
  bool mayFail = false;  // a setting that older versions of the desktop lack
  bool operator==(const ExternalCommand&) const = default;
};

// What tells the desktops apart: XDG_CURRENT_DESKTOP (colon-separated
// names) and DESKTOP_SESSION.
struct DesktopInfo {
  std::string currentDesktop;
  std::string session;
};
DesktopInfo DesktopFromEnvironment();

// "Ombrelucidor.bmp" in the documents folder.
std::string WallpaperPath(const std::string& documentsFolder);
std::string FileUri(const std::string& path);

// The commands for the first desktop named that we know, in order; empty
// when none is known.
std::vector<ExternalCommand> WallpaperCommands(const DesktopInfo& desktop, const std::string& bmpPath);

// Writes the BMP and runs the commands with `run` (which returns the exit
// status). Raises with a message saying why (in the language of `words`)
// when the file cannot be written, no known desktop runs, or a command fails.
void ApplyWallpaper(const Raster& drawing, const std::string& documentsFolder, const DesktopInfo& desktop,
                    const std::function<int(const ExternalCommand&)>& run, const DesktopTexts& words);

}  // namespace ol
