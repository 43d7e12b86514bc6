/*
 * Parses decimal text into an int with std::from_chars, after skipping leading spaces and one plus
 * sign.
 */
#include "platform/convert.h"

#include <charconv>

#include "platform/errors.h"

namespace ol {

int StrToInt(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  while (first < last && *first == ' ') ++first;
  if (first < last && *first == '+') ++first;
  int value = 0;
  auto [end, ec] = std::from_chars(first, last, value);
  // Empty text, trailing characters or a value outside int raise the conversion error.
  if (ec != std::errc() || end != last || first == last) raiseNotAnInteger(text);
  return value;
}

}  // namespace ol
