#include "effects/paint/error_change.h"

#include <cstdlib>

#include "effects/paint/byte_lanes.h"

namespace ol {

namespace {

std::int64_t Difference(__m128i toShape, __m128i toDst) {
  const __m128i diff = _mm_sub_epi64(toShape, toDst);
  return _mm_cvtsi128_si64(diff) + _mm_cvtsi128_si64(_mm_unpackhi_epi64(diff, diff));
}

}  // namespace

std::int64_t ErrorChange(const std::uint8_t* s, const std::uint8_t* d, const ColourPattern& p, std::size_t n) {
  __m128i toColour = _mm_setzero_si128(), toDst = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 48 <= n; i += 48)
    for (int k = 0; k < 48; k += 16) {
      const __m128i v = Load(s + i + k);
      toColour = _mm_add_epi64(toColour, _mm_sad_epu8(v, _mm_load_si128(reinterpret_cast<const __m128i*>(p.bytes + k))));
      toDst = _mm_add_epi64(toDst, _mm_sad_epu8(v, Load(d + i + k)));
    }
  std::int64_t change = Difference(toColour, toDst);
  for (; i < n; ++i) change += std::abs(s[i] - p.bytes[i % 48]) - std::abs(s[i] - d[i]);
  return change;
}

std::int64_t ErrorChange(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* shape, std::size_t n) {
  __m128i toShape = _mm_setzero_si128(), toDst = _mm_setzero_si128();
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m128i v = Load(s + i);
    toShape = _mm_add_epi64(toShape, _mm_sad_epu8(v, Load(shape + i)));
    toDst = _mm_add_epi64(toDst, _mm_sad_epu8(v, Load(d + i)));
  }
  std::int64_t change = Difference(toShape, toDst);
  for (; i < n; ++i) change += std::abs(s[i] - shape[i]) - std::abs(s[i] - d[i]);
  return change;
}

}  // namespace ol
