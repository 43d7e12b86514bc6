#include "effects/paint/region_tags.h"

#include <cstdint>

#include "effects/paint/byte_lanes.h"

namespace ol {

namespace {

// The tag's bytes as 16 pixels lay them out over three 16-byte loads.
struct TagPattern {
  __m128i part[3];
  TagPattern() {
    alignas(16) std::uint8_t bytes[48];
    for (int i = 0; i < 16; ++i) bytes[3 * i] = kRegionTag.b, bytes[3 * i + 1] = kRegionTag.g, bytes[3 * i + 2] = kRegionTag.r;
    for (int k = 0; k < 3; ++k) part[k] = Load(bytes + 16 * k);
  }
};

}  // namespace

int ListRegionTags(const Bgr* row, int n, int* positions) {
  static_assert(sizeof(Bgr) == 3);
  static const TagPattern tag;
  const std::uint8_t* bytes = reinterpret_cast<const std::uint8_t*>(row);
  int count = 0, i = 0;
  for (; i + 16 <= n; i += 16) {
    const std::uint8_t* p = bytes + 3 * i;
    std::uint64_t same = 0;
    for (int k = 0; k < 3; ++k)
      same |= std::uint64_t(unsigned(_mm_movemask_epi8(_mm_cmpeq_epi8(Load(p + 16 * k), tag.part[k])))) << (16 * k);
    // Bit 3j: all three bytes of pixel j match.
    std::uint64_t whole = same & (same >> 1) & (same >> 2) & 0x249249249249ull;
    for (; whole; whole &= whole - 1) positions[count++] = i + __builtin_ctzll(whole) / 3;
  }
  for (; i < n; ++i)
    if (row[i] == kRegionTag) positions[count++] = i;
  return count;
}

TagColumns::TagColumns(const RowTable& work, int left, int right, int top)
    : work_(work), left_(left), right_(right), y_(top), counts_(right - left + 1, 0) {
  for (int y = top; y < top + 5; ++y) add(y, 1);
}

void TagColumns::add(int y, int sign) {
  const Bgr* row = work_[y].data();
  for (int x = left_; x <= right_; ++x) counts_[x - left_] += sign * (row[x].g == kRegionTag.g);
}

void TagColumns::next() {
  add(y_, -1);
  add(y_ + 5, 1);
  ++y_;
}

int TagColumns::square(int x) const {
  const int* c = &counts_[x - left_ - 2];
  return c[0] + c[1] + c[2] + c[3] + c[4];
}

}  // namespace ol
