#pragma once
// The road the first command-line argument chooses, read when the main
// window is first shown.
#include <string>

namespace ol {

enum class CommandRoad { None, Silent, Download, Picture, Preset, Script };

// "-silent" exactly; "http://" in any case; a picture, preset or script file
// by its extension; anything else is None.
CommandRoad ChooseRoad(const std::string& firstArgument);

}  // namespace ol
