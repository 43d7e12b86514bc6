#include "effects/paint/line_bits.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/random.h"

namespace ol {
namespace {

// Lines across several summary words, cleared and set again at random,
// walked over spans of every kind against a plain list of the set bits.
TEST(LineBits, WordsHoldExactlyTheSetPositionsOfASpan) {
  for (int length : {1, 63, 64, 65, 4096, 4097, 9000}) {
    LineBits bits(3, length, true);
    std::vector<std::vector<bool>> plain(3, std::vector<bool>(length, true));
    RandomGenerator g;
    g.seed = unsigned(length);
    for (int step = 0; step < 3 * length; ++step) {
      const int line = g.next(3), i = g.next(length);
      const bool on = step % 7 == 0;  // mostly cleared, so whole words empty
      on ? bits.set(line, i) : bits.clear(line, i);
      plain[line][i] = on;
    }
    for (int line = 0; line < 3; ++line)
      for (int first : {0, 1, 63, 64, 4095, 4100, length / 2, length - 1})
        for (int last : {first, first + 1, first + 64, first + 5000, length - 1}) {
          if (first >= length || last >= length || last < first) continue;
          std::vector<int> want, got;
          for (int i = first; i <= last; ++i)
            if (plain[line][i]) want.push_back(i);
          bits.forEachWord(line, first, last, [&](int base, std::uint64_t word) {
            for (; word; word &= word - 1) got.push_back(base + __builtin_ctzll(word));
            return true;
          });
          ASSERT_EQ(got, want) << length << " " << line << " " << first << ".." << last;
          for (int i = first; i <= last; ++i) ASSERT_EQ(bits.test(line, i), plain[line][i]);
        }
  }
}

}  // namespace
}  // namespace ol
