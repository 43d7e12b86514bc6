#pragma once
// Whether the windows can start at all, decided before Qt is: without a
// display Qt aborts with advice that does not fit.
#include <functional>
#include <string>
#include <vector>

namespace ol {

using EnvironmentLookup = std::function<const char*(const char*)>;

// True when Qt's platform ("-platform name" or QT_QPA_PLATFORM, a list tried
// in order) is one that needs no display, or the X or Wayland display it
// needs is named in the environment.
bool WindowPlatformAvailable(const std::vector<std::string>& args, const EnvironmentLookup& env);

// The message for a start that cannot open a window; `reason` says why.
std::string NoDisplayMessage(const std::string& reason);

}  // namespace ol
