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

}  // namespace ol
