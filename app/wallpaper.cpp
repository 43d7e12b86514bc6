/*
 * Saves the drawing as a BMP in the documents folder and has the running desktop show it
 * stretched. The desktop's names come from the environment, and each is tried in order until one
 * maps to a known command list. Commands run through a function the caller passes in, so nothing
 * here starts a process itself. A nonzero status raises a failure unless the command is marked
 * mayFail, with messages filled from the caller's DesktopTexts.
 */
#include "app/wallpaper.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

#include "platform/imageio/imageio.h"

namespace ol {

namespace {

// A text with %1 and %2 replaced.
std::string Filled(std::string text, const std::string& first, const std::string& second = {}) {
  // Only the first occurrence of each mark is replaced, %1 before %2.
  for (const auto& [mark, value] :
       {std::pair{std::string("%1"), first}, std::pair{std::string("%2"), second}})
    if (std::size_t at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), value);
  return text;
}

std::string Lowered(std::string text) {
  // Each byte goes through unsigned char, as std::tolower needs for bytes above 127.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::vector<std::string> DesktopNames(const DesktopInfo& desktop) {
  std::vector<std::string> names;
  // "ubuntu:GNOME" gives ubuntu, then gnome; empty pieces are skipped, and the session name comes
  // last.
  std::stringstream list(Lowered(desktop.currentDesktop));
  for (std::string name; std::getline(list, name, ':');)
    if (!name.empty()) names.push_back(name);
  if (!desktop.session.empty()) names.push_back(Lowered(desktop.session));
  return names;
}

ExternalCommand Gsettings(const std::string& schema, const std::string& key, const std::string& value) {
  return {"gsettings", {"set", schema, key, value}};
}

// Stretched over the screen, not tiled.
std::vector<ExternalCommand> GnomeFamily(const std::string& schema, const std::string& uri) {
  return {Gsettings(schema, "picture-uri", uri), Gsettings(schema, "picture-options", "stretched")};
}

std::vector<ExternalCommand> CommandsFor(const std::string& name, const std::string& path) {
  // GNOME-style settings take a file URI; the other desktops take the plain path.
  const std::string uri = FileUri(path);
  if (name == "gnome" || name == "ubuntu" || name == "unity" || name == "budgie" || name == "pantheon" ||
      name == "gnome-classic") {
    auto commands = GnomeFamily("org.gnome.desktop.background", uri);
    // The dark-mode picture gets the same URI, marked mayFail so that a desktop without that key
    // does not fail the whole step.
    commands.push_back(Gsettings("org.gnome.desktop.background", "picture-uri-dark", uri));
    commands.back().mayFail = true;
    return commands;
  }
  if (name == "x-cinnamon" || name == "cinnamon") return GnomeFamily("org.cinnamon.desktop.background", uri);
  if (name == "mate")
    return {Gsettings("org.mate.background", "picture-filename", path),
            Gsettings("org.mate.background", "picture-options", "stretched")};
  if (name == "kde" || name == "plasma") return {{"plasma-apply-wallpaperimage", {path}}};
  if (name == "lxqt") return {{"pcmanfm-qt", {"--set-wallpaper=" + path, "--wallpaper-mode=stretch"}}};
  if (name == "lxde") return {{"pcmanfm", {"--set-wallpaper=" + path, "--wallpaper-mode=stretch"}}};
  // An unknown name gives an empty list, so the caller tries the next name.
  return {};
}

}  // namespace

DesktopInfo DesktopFromEnvironment() {
  auto get = [](const char* name) {
    const char* value = std::getenv(name);
    // An unset variable counts as empty.
    return std::string(value ? value : "");
  };
  return {get("XDG_CURRENT_DESKTOP"), get("DESKTOP_SESSION")};
}

std::string WallpaperPath(const std::string& documentsFolder) {
  std::string folder = documentsFolder;
  // A slash is added only when missing; an empty folder gives the bare file name.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + "Ombrelucidor.bmp";
}

std::string FileUri(const std::string& path) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string uri = "file://";
  for (unsigned char c : path) {
    // Letters, digits and /-._~ stay; every other byte, each byte of a UTF-8 character included,
    // becomes %XX in upper-case hex, so a space gives %20.
    if (std::isalnum(c) || std::string_view("/-._~").find(char(c)) != std::string_view::npos) {
      uri += char(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri;
}

std::vector<ExternalCommand> WallpaperCommands(const DesktopInfo& desktop, const std::string& bmpPath) {
  for (const std::string& name : DesktopNames(desktop)) {
    auto commands = CommandsFor(name, bmpPath);
    if (!commands.empty()) return commands;
  }
  return {};
}

void ApplyWallpaper(const Raster& drawing, const std::string& documentsFolder, const DesktopInfo& desktop,
                    const std::function<int(const ExternalCommand&)>& run, const DesktopTexts& words) {
  const std::string path = WallpaperPath(documentsFolder);
  // Written before any desktop is looked up, so the file exists even when no desktop is known.
  imageio::WriteFileBytes(path, imageio::EncodeBmp(drawing));
  auto commands = WallpaperCommands(desktop, path);
  if (commands.empty()) raiseFailure(Filled(words.wallpaperNoDesktop, path));
  // Commands run in order; a nonzero status on one not marked mayFail raises a message naming the
  // path and that program.
  for (const ExternalCommand& command : commands)
    if (run(command) != 0 && !command.mayFail)
      raiseFailure(Filled(words.wallpaperFailed, path, command.program));
}

}  // namespace ol
