#pragma once
// Splitting a text file into lines: LF or CRLF ends, a leading UTF-8
// byte-order mark dropped, no empty line after a final line end.
#include <string>
#include <string_view>
#include <vector>

namespace ol {

std::vector<std::string> SplitLines(std::string_view text);
// Bytes taken one character each (Latin-1), as UTF-8.
std::string Latin1ToUtf8(std::string_view bytes);

}  // namespace ol
