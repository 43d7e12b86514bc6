/*
 * Decides whether a window can open by reading the arguments and the environment through the
 * lookup passed in. The platform list comes from "-platform" or QT_QPA_PLATFORM, is split on ';',
 * and is accepted when any entry can start. With no list at all, a set DISPLAY or WAYLAND_DISPLAY
 * is enough.
 */
#include "app/display_check.h"

#include <sstream>

namespace ol {

namespace {

bool IsSet(const EnvironmentLookup& env, const char* name) {
  const char* value = env(name);
  // A variable that is missing or empty counts as unset.
  return value && *value;
}

// The platform named on the command line or in the environment; empty when none is.
std::string ChosenPlatforms(const std::vector<std::string>& args, const EnvironmentLookup& env) {
  // The scan starts after the program name; the first "-platform" that has a value after it wins
  // over the environment, and a trailing one is ignored.
  for (std::size_t i = 1; i + 1 < args.size(); ++i)
    if (args[i] == "-platform") return args[i + 1];
  const char* value = env("QT_QPA_PLATFORM");
  return value ? value : "";
}

// A platform name may carry options after a colon ("xcb:option").
bool PlatformCanStart(const std::string& platform, const EnvironmentLookup& env) {
  const std::string name = platform.substr(0, platform.find(':'));
  // Matching is by prefix, so "wayland-egl" needs WAYLAND_DISPLAY too.
  if (name.rfind("xcb", 0) == 0) return IsSet(env, "DISPLAY");
  if (name.rfind("wayland", 0) == 0) return IsSet(env, "WAYLAND_DISPLAY");
  // Any other named platform, such as "offscreen", is accepted; an empty entry from ";;" is not.
  return !name.empty();
}

}  // namespace

bool WindowPlatformAvailable(const std::vector<std::string>& args, const EnvironmentLookup& env) {
  const std::string platforms = ChosenPlatforms(args, env);
  if (platforms.empty()) return IsSet(env, "DISPLAY") || IsSet(env, "WAYLAND_DISPLAY");
  std::istringstream list(platforms);
  for (std::string platform; std::getline(list, platform, ';');)
    if (PlatformCanStart(platform, env)) return true;
  return false;
}

std::string NoDisplayMessage(const std::string& reason) {
  return "ombrelucidor: cannot open a window: " + reason +
         ".\n  -silent converts pictures without a display; see ombrelucidor --help.\n";
}

}  // namespace ol
