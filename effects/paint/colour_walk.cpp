#include "effects/paint/colour_walk.h"

#include <algorithm>
#include <array>
#include <cstdlib>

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

  void jump() {
    x = int(Draw(seed, std::uint32_t(w - 2))) + 1;
    y = int(Draw(seed, std::uint32_t(h - 2))) + 1;
  }

  // Picks the neighbour closest to the centre, each try loosened by a draw
  // of Random(3); -1 when none differs by more than 3.
  int closest(const Bgr* centre) {
    int pick = -1;
    best = 500;
    for (int k = 0; k < 8; ++k) {
      const int e = ColourDistance(centre[kDy[k] * w + kDx[k]], *centre);
      const int r = int((std::uint64_t{seed * kAhead.mul[k] + kAhead.add[k]} * 3u) >> 32);
      const bool take = (best - r >= e) & (e > 3);
      best = take ? e : best;
      pick = take ? k : pick;
    }
    seed = seed * kAhead.mul[7] + kAhead.add[7];
    return pick;
  }

  void step(bool saturate, int f) {
    if (best < tolerance && best > 3)
      x += dx, y += dy;
    else
      jump();
    if (x < 1 || x > w - 2 || y < 1 || y > h - 2) jump();
    Bgr* centre = px + std::size_t(y) * w + x;
    Bgr c = *centre;
    if (saturate) c = Saturated(c);
    const int pick = closest(centre);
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
  Walk s{px_, w_, h_, tolerance_, x_, y_, dx_, dy_, best_, rng.seed};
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
