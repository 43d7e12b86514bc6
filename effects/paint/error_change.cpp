#include "effects/paint/error_change.h"

#include <immintrin.h>

#include <algorithm>
#include <cstdlib>

#include "effects/paint/byte_lanes.h"
#include "raster/vector_pixels.h"

namespace ol {

namespace {

// Bytes 0..m-1 of a 16-byte chunk set, m in 0..16.
inline __m128i KeepBelow(int m) { return _mm_xor_si128(KeepFrom(m), _mm_set1_epi8(-1)); }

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

struct ByteRange {
  const std::uint8_t *begin, *end;
};

// Pixel (x, y), which lies in the raster.
inline const Bgr* Pixel(const Raster& r, int x, int y) { return r.data() + std::size_t(y) * r.width() + x; }

// The bytes of Src and Dst; null when their sizes differ.
ByteRange PixelRange(const Raster& src, const Raster& dst) {
  if (src.width() != dst.width() || src.height() != dst.height()) return ByteRange{nullptr, nullptr};
  const std::uint8_t* begin = PixelBytes(src.data());
  return ByteRange{begin, begin + 3 * std::size_t(src.width()) * std::size_t(src.height())};
}

// The same sums 32 bytes at a time, gathered over any number of runs; the
// shape's bytes from byte i lie at shape + i, or at shape + i mod 3 for a
// repeating colour.
template <bool Repeating>
struct WideSums {
  __m256i toShape, toDst;
  __m128i shape16 = _mm_setzero_si128(), dst16 = _mm_setzero_si128();
  std::int64_t bytes = 0;  // of runs under 16 bytes

  __attribute__((target("avx2"))) WideSums()
      : toShape(_mm256_setzero_si256()), toDst(_mm256_setzero_si256()) {}

  __attribute__((target("avx2"))) void add(const std::uint8_t* s, const std::uint8_t* d,
                                           const std::uint8_t* shape, std::size_t n) {
    auto at = [shape](std::size_t i) { return shape + (Repeating ? i % 3 : i); };
    std::size_t i = 0;
    for (; i + 32 <= n; i += 32) {
      const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
      const __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(at(i)));
      toShape = _mm256_add_epi64(toShape, _mm256_sad_epu8(v, p));
      toDst = _mm256_add_epi64(
          toDst, _mm256_sad_epu8(v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d + i))));
    }
    if (i + 16 <= n) {
      const __m128i v = Load(s + i);
      shape16 = _mm_add_epi64(shape16, _mm_sad_epu8(v, Load(at(i))));
      dst16 = _mm_add_epi64(dst16, _mm_sad_epu8(v, Load(d + i)));
      i += 16;
    }
    if (i < n && n >= 16) {
      const std::size_t j = n - 16;
      const __m128i keep = KeepFrom(int(16 - (n - i)));
      const __m128i v = _mm_and_si128(Load(s + j), keep);
      shape16 = _mm_add_epi64(shape16, _mm_sad_epu8(v, _mm_and_si128(Load(at(j)), keep)));
      dst16 = _mm_add_epi64(dst16, _mm_sad_epu8(v, _mm_and_si128(Load(d + j), keep)));
      i = n;
    }
    for (; i < n; ++i) bytes += std::abs(s[i] - shape[Repeating ? i % 3 : i]) - std::abs(s[i] - d[i]);
  }

  // A run of n < 16 bytes in one load of 16: from its first byte when
  // `forward`, else the 16 that end with its last; the bytes outside the
  // run are masked off. The 16 bytes loaded must be readable.
  __attribute__((target("avx2"))) void addShort(const std::uint8_t* s, const std::uint8_t* d,
                                                const std::uint8_t* shape, std::size_t n, bool forward) {
    const std::ptrdiff_t from = forward ? 0 : std::ptrdiff_t(n) - 16;
    // -16 is 2 mod 3.
    const std::uint8_t* pattern = Repeating ? shape + (forward ? 0 : (n + 2) % 3) : shape + from;
    const __m128i keep = forward ? KeepBelow(int(n)) : KeepFrom(int(16 - n));
    const __m128i v = _mm_and_si128(Load(s + from), keep);
    shape16 = _mm_add_epi64(shape16, _mm_sad_epu8(v, _mm_and_si128(Load(pattern), keep)));
    dst16 = _mm_add_epi64(dst16, _mm_sad_epu8(v, _mm_and_si128(Load(d + from), keep)));
  }

  // A run of n bytes of Src and Dst, two rasters of one size whose bytes
  // lie in `pixels`; a short run reads the 16 bytes about it that lie
  // there, and as many of the shape's.
  __attribute__((target("avx2"))) void addRun(const std::uint8_t* s, const std::uint8_t* d,
                                              const std::uint8_t* shape, std::size_t n, ByteRange pixels) {
    if (n >= 16 || !pixels.begin)
      add(s, d, shape, n);
    else if (pixels.end - s >= 16)
      addShort(s, d, shape, n, true);
    else if (s + n - pixels.begin >= 16)
      addShort(s, d, shape, n, false);
    else
      add(s, d, shape, n);
  }

  __attribute__((target("avx2"))) std::int64_t total() const {
    const __m128i wideShape =
        _mm_add_epi64(_mm256_castsi256_si128(toShape), _mm256_extracti128_si256(toShape, 1));
    const __m128i wideDst = _mm_add_epi64(_mm256_castsi256_si128(toDst), _mm256_extracti128_si256(toDst, 1));
    return Difference(_mm_add_epi64(wideShape, shape16), _mm_add_epi64(wideDst, dst16)) + bytes;
  }
};

template <bool Repeating>
__attribute__((target("avx2"))) std::int64_t WideChange(const std::uint8_t* s, const std::uint8_t* d,
                                                        const std::uint8_t* shape, std::size_t n) {
  WideSums<Repeating> sums;
  sums.add(s, d, shape, n);
  return sums.total();
}

__attribute__((target("avx2"))) std::int64_t WideRunsChange(const Raster& src, const Raster& dst,
                                                            std::span<const PixelRun> runs, Rect box,
                                                            const ColourPattern& p) {
  const ByteRange pixels = PixelRange(src, dst);
  WideSums<true> sums;
  for (const PixelRun& run : runs) {
    if (run.y < box.top || run.y >= box.bottom) continue;
    const int x0 = std::max(run.x0, box.left), x1 = std::min(run.x1, box.right - 1);
    if (x0 <= x1)
      sums.addRun(PixelBytes(Pixel(src, x0, run.y)), PixelBytes(Pixel(dst, x0, run.y)), p.bytes,
                  3 * std::size_t(x1 - x0 + 1), pixels);
  }
  return sums.total();
}

__attribute__((target("avx2"))) std::int64_t WideRunsChange(const Raster& src, const Raster& dst,
                                                            std::span<const PixelRun> runs, Point offset,
                                                            Rect box, const Bgr* colours) {
  const ByteRange pixels = PixelRange(src, dst);
  WideSums<false> sums;
  for (const PixelRun& run : runs) {
    const int y = run.y + offset.y, x0 = run.x0 + offset.x, x1 = run.x1 + offset.x;
    const int from = std::max(x0, box.left), to = std::min(x1, box.right - 1);
    if (y >= box.top && y < box.bottom && from <= to)
      sums.addRun(PixelBytes(Pixel(src, from, y)), PixelBytes(Pixel(dst, from, y)),
                  PixelBytes(colours + (from - x0)), 3 * std::size_t(to - from + 1), pixels);
    colours += x1 - x0 + 1;
  }
  return sums.total();
}

}  // namespace

// The pattern repeats every 3 bytes, so byte i's 16 start at i mod 3.
std::int64_t ErrorChange(const std::uint8_t* s, const std::uint8_t* d, const ColourPattern& p,
                         std::size_t n) {
  if (HasAvx2()) return WideChange<true>(s, d, p.bytes, n);
  return Change(
      s, d, n, [&](std::size_t i) { return Load(p.bytes + i % 3); },
      [&](std::size_t i) { return p.bytes[i % 3]; });
}

std::int64_t ErrorChange(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* shape,
                         std::size_t n) {
  if (HasAvx2()) return WideChange<false>(s, d, shape, n);
  return Change(
      s, d, n, [&](std::size_t i) { return Load(shape + i); }, [&](std::size_t i) { return shape[i]; });
}

std::int64_t ErrorChange(const Raster& src, const Raster& dst, std::span<const PixelRun> runs, Rect box,
                         const ColourPattern& colour) {
  if (HasAvx2()) return WideRunsChange(src, dst, runs, box, colour);
  std::int64_t change = 0;
  for (const PixelRun& run : runs) {
    if (run.y < box.top || run.y >= box.bottom) continue;
    const int x0 = std::max(run.x0, box.left), x1 = std::min(run.x1, box.right - 1);
    if (x0 <= x1)
      change += ErrorChange(PixelBytes(src.scanLine(run.y) + x0), PixelBytes(dst.scanLine(run.y) + x0),
                            colour, 3 * std::size_t(x1 - x0 + 1));
  }
  return change;
}

std::int64_t ErrorChange(const Raster& src, const Raster& dst, std::span<const PixelRun> runs, Point offset,
                         Rect box, const Bgr* colours) {
  if (HasAvx2()) return WideRunsChange(src, dst, runs, offset, box, colours);
  std::int64_t change = 0;
  for (const PixelRun& run : runs) {
    const int y = run.y + offset.y, x0 = run.x0 + offset.x, x1 = run.x1 + offset.x;
    const int from = std::max(x0, box.left), to = std::min(x1, box.right - 1);
    if (y >= box.top && y < box.bottom && from <= to)
      change += ErrorChange(PixelBytes(src.scanLine(y) + from), PixelBytes(dst.scanLine(y) + from),
                            PixelBytes(colours + (from - x0)), 3 * std::size_t(to - from + 1));
    colours += x1 - x0 + 1;
  }
  return change;
}

}  // namespace ol
