/*
 * Splits text into lines after dropping a UTF-8 byte-order mark, and re-encodes Latin-1 bytes as
 * UTF-8.
 */
#include "platform/text_lines.h"

namespace ol {

std::vector<std::string> SplitLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<std::string> lines;
  // The loop stops on empty input, so text ending in LF gives no empty final line.
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Only a CR just before the LF is removed; a CR elsewhere stays in the line.
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

std::string Latin1ToUtf8(std::string_view bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out += char(c);
    } else {
      // 0xE9 becomes C3 A9.
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace ol
