/*
 * Sums byte-wise absolute differences over a window of columns x0..x1 and rows y0..y1, both
 * inclusive, with each row read as 3 * (x1 - x0 + 1) channel bytes. SumWindow compares Src with
 * Dst and also totals Dst's bytes, while SumDistanceTo compares Src with one colour. Rows under 16
 * bytes are summed byte by byte; longer rows use 16-byte SAD blocks and an overlapping masked
 * reread of the tail, so no load passes the row's last byte.
 */
#include "effects/paint/shape_window.h"

#include <cstdlib>

#include "effects/paint/byte_lanes.h"

namespace ol {

namespace {

// The colour's bytes from channel `phase` (0 blue, 1 green, 2 red) on.
__m128i ColourBytes(Bgr c, int phase) {
  const std::uint8_t channels[3] = {c.b, c.g, c.r};
  alignas(16) std::uint8_t bytes[16];
  // Byte k takes channel (phase + k) mod 3; for example, phase 1 gives green, red, blue, green,
  // and so on.
  for (int k = 0; k < 16; ++k) bytes[k] = channels[(phase + k) % 3];
  return Load(bytes);
}

}  // namespace

WindowSums SumWindow(const Raster& src, const Raster& dst, int x0, int x1, int y0, int y1) {
  const int bytes = 3 * (x1 - x0 + 1);
  WindowSums sums;
  // Rows of five pixels or fewer hold no full block, and last would be negative, so the reread
  // would start before x0.
  if (bytes < 16) {
    for (int y = y0; y <= y1; ++y) {
      const std::uint8_t* s = reinterpret_cast<const std::uint8_t*>(src.scanLine(y) + x0);
      const std::uint8_t* d = reinterpret_cast<const std::uint8_t*>(dst.scanLine(y) + x0);
      for (int k = 0; k < bytes; ++k) sums.dstBytes += d[k], sums.distance += std::abs(s[k] - d[k]);
    }
    return sums;
  }
  // A row's last 16 bytes are read once more with the bytes already counted
  // masked off.
  const int last = bytes - 16;
  const __m128i keep = KeepFrom(16 - bytes % 16);
  const __m128i zero = _mm_setzero_si128();
  __m128i dstBytes = zero, distance = zero;
  for (int y = y0; y <= y1; ++y) {
    const std::uint8_t* s = reinterpret_cast<const std::uint8_t*>(src.scanLine(y) + x0);
    const std::uint8_t* d = reinterpret_cast<const std::uint8_t*>(dst.scanLine(y) + x0);
    int k = 0;
    for (; k + 16 <= bytes; k += 16) {
      const __m128i dk = Load(d + k);
      distance = _mm_add_epi64(distance, _mm_sad_epu8(Load(s + k), dk));
      dstBytes = _mm_add_epi64(dstBytes, _mm_sad_epu8(dk, zero));
    }
    if (k < bytes) {
      const __m128i dk = _mm_and_si128(Load(d + last), keep);
      distance = _mm_add_epi64(distance, _mm_sad_epu8(_mm_and_si128(Load(s + last), keep), dk));
      dstBytes = _mm_add_epi64(dstBytes, _mm_sad_epu8(dk, zero));
    }
  }
  sums.dstBytes = Total(dstBytes);
  sums.distance = Total(distance);
  return sums;
}

int SumDistanceTo(const Raster& src, Bgr colour, int x0, int x1, int y0, int y1) {
  const int bytes = 3 * (x1 - x0 + 1);
  const std::uint8_t channels[3] = {colour.b, colour.g, colour.r};
  int sum = 0;
  if (bytes < 16) {
    for (int y = y0; y <= y1; ++y) {
      const std::uint8_t* s = reinterpret_cast<const std::uint8_t*>(src.scanLine(y) + x0);
      for (int k = 0; k < bytes; ++k) sum += std::abs(s[k] - channels[k % 3]);
    }
    return sum;
  }
  const int last = bytes - 16;
  const __m128i keep = KeepFrom(16 - bytes % 16);
  // Since 16 mod 3 is 1, the block at byte k starts on channel k mod 3: block 0 on blue, block 16
  // on green, block 32 on red.
  const __m128i phases[3] = {ColourBytes(colour, 0), ColourBytes(colour, 1), ColourBytes(colour, 2)};
  // The reread starts at last, so it uses that phase, masked like the Src bytes so that dropped
  // lanes add 0.
  const __m128i tail = _mm_and_si128(phases[last % 3], keep);
  __m128i total = _mm_setzero_si128();
  for (int y = y0; y <= y1; ++y) {
    const std::uint8_t* s = reinterpret_cast<const std::uint8_t*>(src.scanLine(y) + x0);
    int k = 0;
    for (; k + 16 <= bytes; k += 16) total = _mm_add_epi64(total, _mm_sad_epu8(Load(s + k), phases[k % 3]));
    if (k < bytes) total = _mm_add_epi64(total, _mm_sad_epu8(_mm_and_si128(Load(s + last), keep), tail));
  }
  return Total(total);
}

}  // namespace ol
