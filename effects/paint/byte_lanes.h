#pragma once
// 16-byte SSE2 helpers shared by the painters' window walks.
#include <emmintrin.h>

#include <cstdint>

namespace ol {

inline __m128i Load(const std::uint8_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// Bytes m..15 of a 16-byte chunk set, m in 0..16.
inline __m128i KeepFrom(int m) {
  alignas(16) static const std::uint8_t ramp[32] = {0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
                                                    0,   0,   0,   0,   0,   255, 255, 255, 255, 255, 255,
                                                    255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  return Load(ramp + 16 - m);
}

// The two 64-bit lanes of _mm_sad_epu8 sums added.
inline std::int32_t Total(__m128i sums) {
  return _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums));
}

}  // namespace ol
