#include "effects/paint/error_change.h"

#include <cstdlib>

#include "effects/paint/byte_lanes.h"

namespace ol {

namespace {

std::int64_t Difference(__m128i toShape, __m128i toDst) {
  const __m128i diff = _mm_sub_epi64(toShape, toDst);
  return _mm_cvtsi128_si64(diff) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(diff, diff));
}

// The sums over whole 16-byte chunks, then over the last bytes as the
// final 16 of the run with the bytes already summed masked off (shorter
// runs byte by byte). `shape(i)` loads the shape's 16 bytes from byte i.
template <class Shape, class ShapeByte>
std::int64_t Change(const std::uint8_t* s, const std::uint8_t* d, std::size_t n, Shape shape,
                    ShapeByte byte) {
  __m128i toShape = _mm_setzero_si128(), toDst = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load(s + i);
    toShape = _mm_add_epi64(toShape, _mm_sad_epu8(v, shape(i)));
    toDst = _mm_add_epi64(toDst, _mm_sad_epu8(v, Load(d + i)));
  }
  if (i < n && n >= 16) {
    const std::size_t j = n - 16;
    const __m128i keep = KeepFrom(int(16 - (n - i)));
    const __m128i v = _mm_and_si128(Load(s + j), keep);
    toShape = _mm_add_epi64(toShape, _mm_sad_epu8(v, _mm_and_si128(shape(j), keep)));
    toDst = _mm_add_epi64(toDst, _mm_sad_epu8(v, _mm_and_si128(Load(d + j), keep)));
    i = n;
  }
  std::int64_t change = Difference(toShape, toDst);
  for (; i < n; ++i) change += std::abs(s[i] - byte(i)) - std::abs(s[i] - d[i]);
  return change;
}

}  // namespace

// The pattern repeats every 3 bytes, so byte i's 16 start at i mod 3.
std::int64_t ErrorChange(const std::uint8_t* s, const std::uint8_t* d, const ColourPattern& p,
                         std::size_t n) {
  return Change(
      s, d, n, [&](std::size_t i) { return Load(p.bytes + i % 3); },
      [&](std::size_t i) { return p.bytes[i % 3]; });
}

std::int64_t ErrorChange(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* shape,
                         std::size_t n) {
  return Change(
      s, d, n, [&](std::size_t i) { return Load(shape + i); }, [&](std::size_t i) { return shape[i]; });
}

}  // namespace ol
