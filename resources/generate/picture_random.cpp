/*
 * Fills the four state words from one seed by chaining SplitMix, then advances that state on every
 * draw. The header's unit, range, below and gauss all come from next(), so each call moves the
 * same stream on.
 */
#include "resources/generate/picture_random.h"

#include <cmath>

namespace ol::gen {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

PictureRandom::PictureRandom(std::uint64_t seed) {
  for (auto& s : s_) s = SplitMix(seed);
}

std::uint64_t PictureRandom::next() {
  std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
  std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 45);
  return result;
}

double PictureRandom::gauss() {
  // Taking 1 - unit() gives a value in (0, 1], so the logarithm never sees zero.
  double u = 1.0 - unit(), v = unit();
  return std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v);
}

}  // namespace ol::gen
