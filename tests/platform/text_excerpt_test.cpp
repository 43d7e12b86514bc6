/*
 * Tests QuotedExcerpt, which puts a line in double quotes, writes control bytes and invalid UTF-8
 * as \xHH escapes and cuts after 40 characters with "...", and FirstNonTextByte, which gives the
 * offset of the first byte that isn't printable text or valid UTF-8, or npos if there is none.
 */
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

TEST(TextExcerpt, FirstNonTextByte) {
  constexpr std::size_t kNone = std::string_view::npos;
  struct Case {
    std::string text;
    std::size_t at;
  } cases[] = {
      {"", kNone},
      {"\xEF\xBB\xBFtab\there\r\nnext \xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\n", kNone},
      {std::string("ab\0", 3), 2},
      {"a\x1B[0m", 1},
      {"ok\x7F", 2},
      {"caf\xE9 au lait", 3},  // Latin-1
      {"end\xE2\x82", 3},      // cut at the end
      {"\xC0\xAF", 0},         // overlong
      {"x\xED\xA0\x80", 1},    // surrogate
  };
  for (const Case& c : cases) EXPECT_EQ(FirstNonTextByte(c.text), c.at) << QuotedExcerpt(c.text);
}

}  // namespace
}  // namespace ol
