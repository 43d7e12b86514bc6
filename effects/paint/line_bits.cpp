#include "effects/paint/line_bits.h"

namespace ol {

LineBits::LineBits(int lines, int length, bool set)
    : words_((length + 63) / 64),
      summaries_((words_ + 63) / 64),
      bits_(std::size_t(lines) * words_, set ? ~std::uint64_t{0} : 0),
      summary_(std::size_t(lines) * summaries_, set ? ~std::uint64_t{0} : 0) {
  if (!set) return;
  // Positions past the line's end are never set, nor words past its last.
  for (int line = 0; line < lines; ++line) {
    if (length % 64) bits_[std::size_t(line) * words_ + words_ - 1] = Span(0, length % 64 - 1);
    if (words_ % 64) summary_[std::size_t(line) * summaries_ + summaries_ - 1] = Span(0, words_ % 64 - 1);
  }
}

}  // namespace ol
