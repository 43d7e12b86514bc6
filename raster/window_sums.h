#pragma once
// Sums over a 3 x 3 window of interleaved blue-green-red bytes: the
// horizontal neighbours of byte i are bytes i - 3 and i + 3.
#include <cstddef>
#include <cstdint>

namespace ol {

inline std::uint16_t Sum3(const std::uint8_t* p, std::size_t i) {
  return std::uint16_t(p[i - 3] + p[i] + p[i + 3]);
}

inline std::uint16_t Sum9(const std::uint8_t* a, const std::uint8_t* b, const std::uint8_t* c, std::size_t i) {
  return std::uint16_t(Sum3(a, i) + Sum3(b, i) + Sum3(c, i));
}

}  // namespace ol
