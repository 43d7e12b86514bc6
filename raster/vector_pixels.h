#pragma once
// Helpers of the 256-bit row kernels that handle BGR pixels held one per
// 32-bit lane.
#include <immintrin.h>

#include <cstdint>

namespace ol {

inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

// Eight pixels written as 24 bytes plus four scratch bytes that the next
// pixels (or the caller's tail) overwrite.
__attribute__((target("avx2"))) inline void StorePixels(__m256i px, std::uint8_t* out) {
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1, 0, 1, 2, 4, 5,
                                        6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256i packed = _mm256_shuffle_epi8(px, pack);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm256_castsi256_si128(packed));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 12), _mm256_extracti128_si256(packed, 1));
}

}  // namespace ol
