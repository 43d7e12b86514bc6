#include "effects/paint/colour_walk.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>

#include <emmintrin.h>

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

inline int ColourDistance(Bgr a, Bgr b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// A pixel alone in the low three bytes of a 64-bit lane.
inline __m128i PixelLanes(const Bgr* a, const Bgr* b) {
  std::uint32_t va, vb;
  std::memcpy(&va, a, 4);
  std::memcpy(&vb, b, 4);
  return _mm_and_si128(_mm_set_epi64x(vb, va), _mm_set1_epi64x(0xFFFFFF));
}

// The colour distances of the eight neighbours (at their offsets from the
// centre) to the centre, two at a time as sums of absolute byte differences:
// neighbour k's lands in e[2k]. Reads a byte past each neighbour, so not for
// a centre whose last neighbour is the raster's last pixel.
inline void NeighbourDistances(const Bgr* centre, const int offset[8], std::int32_t e[16]) {
  const __m128i c = PixelLanes(centre, centre);
  for (int k = 0; k < 8; k += 2)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(e + 2 * k),
                     _mm_sad_epu8(PixelLanes(centre + offset[k], centre + offset[k + 1]), c));
}

Bgr Saturated(Bgr c) {
  const Hls hls = ColorRGBToHLS(ToColour(c));
  return ToBgr(ColorHLSToRGB(hls.hue, hls.luminance, std::min(kHlsMax, hls.saturation * 102 / 100)));
}

}  // namespace

// The walker's state in locals for the length of a pass.
struct ColourWalker::Walk {
  Bgr* px;
  int w, h, tolerance;
  int x, y, dx, dy, best;
  std::uint32_t seed;
  int offset[8];  // of neighbour k from the centre, in pixels

  [[gnu::always_inline]] void jump() {
    x = int(Draw(seed, std::uint32_t(w - 2))) + 1;
    y = int(Draw(seed, std::uint32_t(h - 2))) + 1;
  }

  // Picks the neighbour closest to the centre, each try loosened by a draw
  // of Random(3); -1 when none differs by more than 3. A try takes its
  // neighbour when best - r >= e and e > 3, that is when best reaches e + r:
  // the reaches do not wait on each other, only the takes do, and they are
  // selects rather than branches (which of them happen is data).
  [[gnu::always_inline]] int closest(const Bgr* centre, bool lastPixelNear) {
    std::int32_t distances[16];
    if (lastPixelNear)
      for (int k = 0; k < 8; ++k) distances[2 * k] = ColourDistance(centre[offset[k]], *centre);
    else
      NeighbourDistances(centre, offset, distances);
    constexpr int kNever = 1 << 20;  // past any best
    int reach[8];
    for (int k = 0; k < 8; ++k) {
      const int e = distances[2 * k];
      const int r = int((std::uint64_t{seed * kAhead.mul[k] + kAhead.add[k]} * 3u) >> 32);
      reach[k] = e > 3 ? e + r : kNever;
    }
    seed = seed * kAhead.mul[7] + kAhead.add[7];
    int pick = -1, b = 500;
#pragma GCC unroll 8
    for (int k = 0; k < 8; ++k) {
      const bool take = b >= reach[k];
      b = take ? distances[2 * k] : b;
      pick = take ? k : pick;
    }
    best = b;
    return pick;
  }

  [[gnu::always_inline]] void step(bool saturate, int f) {
    if (best < tolerance && best > 3)
      x += dx, y += dy;
    else
      jump();
    if (x < 1 || x > w - 2 || y < 1 || y > h - 2) jump();
    Bgr* centre = px + std::size_t(y) * w + x;
    Bgr c = *centre;
    if (saturate) c = Saturated(c);
    const int pick = closest(centre, x == w - 2 && y == h - 2);
    if (pick >= 0) dx = kDx[pick], dy = kDy[pick];
    if (best > tolerance + 15) return;
    Bgr* target = centre + dy * w + dx;
    if (best <= tolerance / 5 + 5) {
      *target = c;
      return;
    }
    auto blend = [f](int a, int b) { return std::uint8_t(std::min(255, f + (a + b) / 2)); };
    c = Bgr{blend(target->b, c.b), blend(target->g, c.g), blend(target->r, c.r)};
    *centre = c;
    *target = c;
  }
};

ColourWalker::ColourWalker(Raster& dst, int tolerance, int passes)
    : px_(dst.data()),
      w_(dst.width()),
      h_(dst.height()),
      tolerance_(tolerance),
      saturatePeriod_(passes / 2 + 210 - tolerance / 2) {}

bool ColourWalker::walk(std::int64_t last, RandomGenerator& rng, const bool& abort) {
  Walk s{px_, w_, h_, tolerance_, x_, y_, dx_, dy_, best_, rng.seed, {}};
  for (int k = 0; k < 8; ++k) s.offset[k] = kDy[k] * w_ + kDx[k];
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
  x_ = s.x, y_ = s.y, dx_ = s.dx, dy_ = s.dy, best_ = s.best;
  rng.seed = s.seed;
  return !stopped;
}

}  // namespace ol
