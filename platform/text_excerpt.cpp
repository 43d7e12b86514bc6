/*
 * Checks and quotes text byte by byte. A shared UTF-8 checker decides whether a byte of 0x80 or
 * above starts a well-formed sequence. FirstNonTextByte uses it to find the first byte a text file
 * would not hold. QuotedExcerpt uses it to copy valid sequences whole and write any other high
 * byte as an escape.
 */
#include "platform/text_excerpt.h"

#include <cstdint>
#include <cstdio>

namespace ol {

namespace {

// Length of the well-formed UTF-8 sequence at the start of s, or 0.
std::size_t Utf8SequenceLength(std::string_view s) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(s[i]); };
  const std::uint8_t lead = byte(0);
  // Leads 0x80 to 0xC1 get length 0; leads 0xF5 and above get 3 here and are refused on the next
  // line.
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // A sequence cut short by the end of the input is refused.
  if (lead >= 0xF5 || length == 0 || s.size() < length) return 0;
  // Each following byte must have the form 10xxxxxx.
  for (std::size_t i = 1; i < length; ++i)
    if ((byte(i) & 0xC0) != 0x80) return 0;
  // Overlong forms, surrogates and code points past U+10FFFF.
  if ((lead == 0xE0 && byte(1) < 0xA0) || (lead == 0xED && byte(1) >= 0xA0) ||
      (lead == 0xF0 && byte(1) < 0x90) || (lead == 0xF4 && byte(1) >= 0x90))
    return 0;
  return length;
}

std::string Escaped(std::uint8_t b) {
  char text[5];
  // Five bytes hold the four characters of \xNN and the terminating NUL.
  std::snprintf(text, sizeof text, "\\x%02X", b);
  return text;
}

bool IsControl(std::uint8_t b) { return b < 0x20 || b == 0x7F; }

}  // namespace

std::size_t FirstNonTextByte(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::uint8_t b = static_cast<std::uint8_t>(text[i]);
    if (b < 0x80) {
      // Only tab, LF and CR pass among the control bytes; 0x7F is refused.
      if (IsControl(b) && b != '\t' && b != '\n' && b != '\r') return i;
      ++i;
    } else if (std::size_t length = Utf8SequenceLength(text.substr(i)); length > 0) {
      i += length;
    } else {
      return i;
    }
  }
  return std::string_view::npos;
}

std::string QuotedExcerpt(std::string_view line) {
  std::string out = "\"";
  std::size_t characters = 0;
  while (!line.empty() && characters < kExcerptCharacters) {
    const std::uint8_t b = static_cast<std::uint8_t>(line[0]);
    std::size_t taken = 1;
    // Control bytes are tested first, so even a tab is written as \x09.
    if (IsControl(b)) {
      out += Escaped(b);
    } else if (b < 0x80) {
      out += char(b);
    } else if (std::size_t length = Utf8SequenceLength(line); length > 0) {
      out.append(line.substr(0, length));
      taken = length;
    } else {
      out += Escaped(b);
    }
    line.remove_prefix(taken);
    // Counts characters, not bytes: a three-byte sequence or an escape counts as one of the 40.
    ++characters;
  }
  // The ellipsis appears only when bytes remain, so a line of exactly 40 characters closes without
  // it.
  return out + (line.empty() ? "\"" : "...\"");
}

}  // namespace ol
