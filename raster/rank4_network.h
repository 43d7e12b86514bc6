#pragma once
// The 4th smallest of each 3 x 3 window of interleaved blue-green-red bytes.
#include <cstddef>
#include <cstdint>

namespace ol {

// out[j] for j < bytes: the 4th smallest of the nine bytes j, j + 3, j + 6
// of rows p, q and s.
void Rank4Row(const std::uint8_t* p, const std::uint8_t* q, const std::uint8_t* s, std::uint8_t* out,
              std::size_t bytes);

}  // namespace ol
