#include "platform/text_excerpt.h"

#include <gtest/gtest.h>

namespace ol {
namespace {

TEST(TextExcerpt, QuotesAShortPrintableValidExcerpt) {
  struct Case {
    std::string line, quoted;
  } cases[] = {
      {"", "\"\""},
      {"abc 12", "\"abc 12\""},
      {"été ✓ 𝄞", "\"été ✓ 𝄞\""},
      {std::string("a\0b\tc\r\x7F", 7), "\"a\\x00b\\x09c\\x0D\\x7F\""},
      {"\xFF\xFE", "\"\\xFF\\xFE\""},
      {"\xC3", "\"\\xC3\""},                          // cut sequence
      {"\xC0\xAF", "\"\\xC0\\xAF\""},                  // overlong
      {"\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},          // surrogate
      {"\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""},  // past U+10FFFF
      {std::string(40, 'x'), "\"" + std::string(40, 'x') + "\""},
      {std::string(41, 'x'), "\"" + std::string(40, 'x') + "...\""},
      {std::string(39, 'x') + "éé", "\"" + std::string(39, 'x') + "é...\""},
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedExcerpt(c.line), c.quoted) << c.quoted;
}

}  // namespace
}  // namespace ol
