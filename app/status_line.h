#pragma once
// The main window's status line: name, size and resolution of the source.
#include <string>

namespace ol {

// "name - 800x600 - 72 dpi"
std::string StatusLine(const std::string& name, int width, int height, int dpi);
// "name - 800x600", as the resize window writes it
std::string SizeStatusLine(const std::string& name, int width, int height);

}  // namespace ol
