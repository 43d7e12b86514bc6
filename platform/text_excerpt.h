#pragma once
// A line of a file, quoted in a message: short, printable and valid UTF-8
// whatever the file holds, so that the explanation around it stays whole.
#include <cstddef>
#include <string>
#include <string_view>

namespace ol {

constexpr std::size_t kExcerptCharacters = 40;

// The line in double quotes: control characters and bytes that are not
// UTF-8 written as \xNN, and "..." after the first kExcerptCharacters
// characters of a longer line.
std::string QuotedExcerpt(std::string_view line);

// The offset of the first byte that no text file holds: a control byte other
// than tab, LF and CR, or a byte that is not part of well-formed UTF-8;
// npos when there is none.
std::size_t FirstNonTextByte(std::string_view text);

}  // namespace ol
