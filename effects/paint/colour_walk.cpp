#include "effects/paint/colour_walk.h"

#include <emmintrin.h>

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/hls.h"

namespace ol {
namespace {

constexpr std::uint32_t kMul = 134775813u;

// The eight neighbours in the order they are tried: column offset outer,
// row offset inner.
constexpr int kDx[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
constexpr int kDy[8] = {-1, 0, 1, -1, 1, -1, 0, 1};

// Seed k + 1 draws ahead of s is s x mul[k] + add[k], so the eight draws
// of a step do not wait on each other.
struct Ahead {
  std::array<std::uint32_t, 8> mul{}, add{};
  constexpr Ahead() {
    std::uint32_t m = 1, a = 0;
    for (int k = 0; k < 8; ++k) {
      m *= kMul, a = a * kMul + 1u;
      mul[k] = m, add[k] = a;
    }
  }
};
constexpr Ahead kAhead;

inline std::uint32_t Draw(std::uint32_t& seed, std::uint32_t n) {
  seed = seed * kMul + 1u;
  return static_cast<std::uint32_t>((std::uint64_t{seed} * n) >> 32);
}

// A pixel as blue | green << 8 | red << 16, the top byte 0.
inline std::uint32_t Packed(Bgr c) { return c.b | std::uint32_t(c.g) << 8 | std::uint32_t(c.r) << 16; }
inline Bgr Unpacked(std::uint32_t v) {
  return Bgr{std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16)};
}

std::uint32_t Saturated(std::uint32_t v) {
  const Hls hls = ColorRGBToHLS(ToColour(Unpacked(v)));
  return Packed(ToBgr(ColorHLSToRGB(hls.hue, hls.luminance, std::min(kHlsMax, hls.saturation * 102 / 100))));
}

// The colour distances of pixels 0..2 of a row of four packed pixels to the
// centre c (zero-extended to 64 bits in both lanes).
struct RowDistances {
  int e0, e1, e2;
};
inline RowDistances DistancesInRow(const std::uint32_t* row, __m128i c) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row));
  const __m128i zero = _mm_setzero_si128();
  const __m128i lo = _mm_sad_epu8(_mm_unpacklo_epi32(v, zero), c);
  const __m128i hi = _mm_sad_epu8(_mm_unpackhi_epi32(v, zero), c);
  return {_mm_cvtsi128_si32(lo), _mm_extract_epi16(lo, 4), _mm_cvtsi128_si32(hi)};
}

// A try of neighbour (l, m) at distance e with the draw r: it takes the
// neighbour, best := e and (dx, dy) := (l, m), when e > 3 and best - r >= e.
// Conditional moves: which tries take is data, and a branch on it
// mispredicts often; only best links one try to the next.
[[gnu::always_inline]] inline void Try(int& best, int& dx, int& dy, int e, int r, int l, int m) {
#if defined(__x86_64__)
  int reach;
  asm("leal (%[e],%[r]), %[reach]\n\t"
      "cmpl $3, %[e]\n\t"
      "cmovlel %[never], %[reach]\n\t"
      "cmpl %[reach], %[best]\n\t"
      "cmovgel %[e], %[best]\n\t"
      "cmovgel %[l], %[dx]\n\t"
      "cmovgel %[m], %[dy]"
      : [best] "+&r"(best), [dx] "+&r"(dx), [dy] "+&r"(dy), [reach] "=&r"(reach)
      : [e] "r"(e), [r] "r"(r), [l] "r"(l), [m] "r"(m), [never] "r"(1 << 20)
      : "cc");
#else
  const bool take = e > 3 && best - r >= e;
  best = take ? e : best, dx = take ? l : dx, dy = take ? m : dy;
#endif
}

}  // namespace

// The walker's state in locals for the length of a pass, on the picture
// held as packed pixels: each pixel is read and written whole, so a read
// right after a write takes the written value without waiting for it to
// reach the cache.
struct ColourWalker::Walk {
  std::uint32_t* px;
  int w, h, tolerance;
  int x, y, dx, dy, best;
  std::uint32_t seed;

  [[gnu::always_inline]] void jump() {
    x = int(Draw(seed, std::uint32_t(w - 2))) + 1;
    y = int(Draw(seed, std::uint32_t(h - 2))) + 1;
  }

  // Tries the neighbours in order, each loosened by a draw of Random(3): a
  // try takes its neighbour when best - r >= e and e > 3, that is when best
  // reaches e + r. The reaches do not wait on each other, only the takes
  // do. (dx, dy) stay when no neighbour differs by more than 3.
  [[gnu::always_inline]] void closest(const std::uint32_t* centre) {
    const __m128i c = _mm_set1_epi64x(*centre);
    const RowDistances above = DistancesInRow(centre - w - 1, c), middle = DistancesInRow(centre - 1, c),
                       below = DistancesInRow(centre + w - 1, c);
    const int e[8] = {above.e0, middle.e0, below.e0, above.e1, below.e1, above.e2, middle.e2, below.e2};
    int r[8];
    for (int k = 0; k < 8; ++k) r[k] = int((std::uint64_t{seed * kAhead.mul[k] + kAhead.add[k]} * 3u) >> 32);
    seed = seed * kAhead.mul[7] + kAhead.add[7];
    int b = 500;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) Try(b, dx, dy, e[k], r[k], kDx[k], kDy[k]);
    best = b;
  }

  [[gnu::always_inline]] void step(bool saturate, int f) {
    if (best < tolerance && best > 3)
      x += dx, y += dy;
    else
      jump();
    if (x < 1 || x > w - 2 || y < 1 || y > h - 2) jump();
    std::uint32_t* centre = px + std::size_t(y) * w + x;
    std::uint32_t c = *centre;
    if (saturate) c = Saturated(c);
    closest(centre);
    if (best > tolerance + 15) return;
    std::uint32_t* target = centre + std::ptrdiff_t(dy) * w + dx;
    if (best <= tolerance / 5 + 5) {
      *target = c;
      return;
    }
    const std::uint32_t t = *target;
    std::uint32_t blended = 0;
    for (int shift = 0; shift < 24; shift += 8) {
      const int v = std::min(255, f + (int((t >> shift) & 255) + int((c >> shift) & 255)) / 2);
      blended |= std::uint32_t(v) << shift;
    }
    *centre = blended;
    *target = blended;
  }
};

ColourWalker::ColourWalker(Raster& dst, int tolerance, int passes)
    : dst_(dst),
      w_(dst.width()),
      h_(dst.height()),
      tolerance_(tolerance),
      saturatePeriod_(passes / 2 + 210 - tolerance / 2),
      // A row of four pixels is read from each neighbour's left: the last
      // row's reaches three pixels past the picture.
      packed_(std::size_t(dst.width()) * dst.height() + 4, 0) {}

bool ColourWalker::walk(std::int64_t last, RandomGenerator& rng, const bool& abort) {
  const std::size_t n = std::size_t(w_) * h_;
  const Bgr* pixels = dst_.data();
  for (std::size_t i = 0; i < n; ++i) packed_[i] = Packed(pixels[i]);
  Walk s{packed_.data(), w_, h_, tolerance_, x_, y_, dx_, dy_, best_, rng.seed};
  bool stopped = false;
  // j mod the saturation period and j mod 8, counted along.
  int sinceSaturation = 0, eighth = 0;
  for (std::int64_t j = 0; j <= last; ++j) {
    s.step(sinceSaturation == 0, eighth / 5);
    if (++sinceSaturation == saturatePeriod_) sinceSaturation = 0;
    eighth = (eighth + 1) & 7;
    if (abort) {
      stopped = true;
      break;
    }
  }
  Bgr* out = dst_.data();
  for (std::size_t i = 0; i < n; ++i) out[i] = Unpacked(packed_[i]);
  x_ = s.x, y_ = s.y, dx_ = s.dx, dy_ = s.dy, best_ = s.best;
  rng.seed = s.seed;
  return !stopped;
}

}  // namespace ol
