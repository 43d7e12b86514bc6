#pragma once
// What the windows ask of the desktop besides dialogs: the documents
// folder, the running desktop and external programs (argument lists, no
// shell). Replaceable for tests.
#include <functional>
#include <string>

#include "app/wallpaper.h"

namespace ol::ui {

struct DesktopServices {
  std::function<std::string()> documentsFolder;
  std::function<DesktopInfo()> desktop;
  // Exit status, or -1 when the program cannot be started or does not end.
  std::function<int(const ExternalCommand&)> run;
  // Opens a web page in the default browser; a failure is ignored.
  std::function<void(const std::string& url)> openUrl;
};

DesktopServices& Desktop();

}  // namespace ol::ui
