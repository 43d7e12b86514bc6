/*
 * Maps the first command-line argument to a road. The checks run in a fixed order: exact
 * "-silent", then the scheme, then picture extensions before the preset and script extensions.
 */
#include "app/command_line.h"

#include <algorithm>
#include <cctype>

#include "app/picture_input.h"

namespace ol {

CommandRoad ChooseRoad(const std::string& arg) {
  if (arg.empty()) return CommandRoad::None;
  if (arg == "-silent") return CommandRoad::Silent;
  std::string scheme = arg.substr(0, 7);
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  if (scheme == "http://") return CommandRoad::Download;
  if (IsPictureExtension(arg)) return CommandRoad::Picture;
  if (LowerExtension(arg) == ".olr") return CommandRoad::Preset;
  if (LowerExtension(arg) == ".ols") return CommandRoad::Script;
  return CommandRoad::None;
}

}  // namespace ol
