#include "app/status_line.h"

namespace ol {

std::string StatusLine(const std::string& name, int width, int height, int dpi) {
  return name + " - " + std::to_string(width) + "x" + std::to_string(height) + " - " + std::to_string(dpi) +
         " dpi";
}

}  // namespace ol
