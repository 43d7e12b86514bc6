#pragma once
// A bit for each position of each line (each row, or each column), with a
// bit for each word of 64 positions that holds a set one: a walk along a
// line steps over clear stretches a word, or 4096 positions, at a time.
#include <cstdint>
#include <vector>

namespace ol {

class LineBits {
 public:
  LineBits(int lines, int length, bool set);

  bool test(int line, int i) const { return (bits_[wordOf(line, i)] >> (i & 63)) & 1; }
  void set(int line, int i) {
    bits_[wordOf(line, i)] |= Bit(i & 63);
    summary_[summaryOf(line, i)] |= Bit((i >> 6) & 63);
  }
  void clear(int line, int i) {
    std::uint64_t& word = bits_[wordOf(line, i)];
    word &= ~Bit(i & 63);
    if (!word) summary_[summaryOf(line, i)] &= ~Bit((i >> 6) & 63);
  }

  // f(base, bits) for each word of positions first..last (inclusive) that
  // holds a set one, lowest first: bit j of `bits` is position base + j,
  // and only the set positions from first to last are set. f may clear
  // bits of the line it is given. f returns false to stop.
  template <class F>
  void forEachWord(int line, int first, int last, F&& f) const;

 private:
  static std::uint64_t Bit(int j) { return std::uint64_t{1} << j; }
  // Bits lo..hi of a word, both in 0..63.
  static std::uint64_t Span(int lo, int hi) {
    return (~std::uint64_t{0} << lo) & (~std::uint64_t{0} >> (63 - hi));
  }
  std::size_t wordOf(int line, int i) const { return std::size_t(line) * words_ + (i >> 6); }
  std::size_t summaryOf(int line, int i) const { return std::size_t(line) * summaries_ + (i >> 12); }

  int words_, summaries_;  // per line
  std::vector<std::uint64_t> bits_, summary_;
};

template <class F>
void LineBits::forEachWord(int line, int first, int last, F&& f) const {
  const std::uint64_t* bits = &bits_[std::size_t(line) * words_];
  const std::uint64_t* summary = &summary_[std::size_t(line) * summaries_];
  const int firstWord = first >> 6, lastWord = last >> 6;
  for (int s = firstWord >> 6; s <= lastWord >> 6; ++s) {
    std::uint64_t words =
        summary[s] & Span(s == firstWord >> 6 ? firstWord & 63 : 0, s == lastWord >> 6 ? lastWord & 63 : 63);
    for (; words; words &= words - 1) {
      const int w = s * 64 + __builtin_ctzll(words);
      std::uint64_t word = bits[w];
      if (w == firstWord) word &= Span(first & 63, 63);
      if (w == lastWord) word &= Span(0, last & 63);
      if (word && !f(w * 64, word)) return;
    }
  }
}

}  // namespace ol
