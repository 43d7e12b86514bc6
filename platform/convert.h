#pragma once
// Text to number as the platform converts it: a decimal integer with an
// optional sign; anything else raises the conversion error.
#include <string>

namespace ol {

int StrToInt(const std::string& text);

}  // namespace ol
