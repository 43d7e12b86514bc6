/*
 * Builds status-line texts; StatusLine adds " - <dpi> dpi" to SizeStatusLine, so ("a.png", 800,
 * 600, 72) gives "a.png - 800x600 - 72 dpi".
 */
#include "app/status_line.h"

namespace ol {

std::string SizeStatusLine(const std::string& name, int width, int height) {
  return name + " - " + std::to_string(width) + "x" + std::to_string(height);
}

std::string StatusLine(const std::string& name, int width, int height, int dpi) {
  return SizeStatusLine(name, width, height) + " - " + std::to_string(dpi) + " dpi";
}

}  // namespace ol
