#pragma once
// The three window styles, numbered as the settings file stores them.
#include <string>

namespace ol {

enum class WindowStyle { Charcoal = 1, Slate = 2, Obsidian = 3 };

// "Charcoal Dark Slate", "Slate Classico", "Obsidian".
std::string StyleName(WindowStyle style);
// The Insert key's cycle: Charcoal, Obsidian, Slate, Charcoal.
WindowStyle NextStyle(WindowStyle style);

}  // namespace ol
