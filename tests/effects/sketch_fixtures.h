#pragma once
// Helpers of the sketch effect tests: sliders by value, generator states.
#include <array>
#include <cstdint>

#include "raster/effect_settings.h"
#include "platform/random.h"

namespace ol::test {

// Makes `code` current and sets its five sliders.
inline void UseEffect(EffectSettings& s, int code, std::array<int, 5> p) {
  s.selectRow(EffectSettings::RowOfCode(code));
  s.switchEffect();
  for (int slot = 0; slot < 5; ++slot) s.setParam(slot, p[slot]);
}

// The seed after `draws` more draws from `seed`.
inline std::uint32_t SeedAfter(std::uint32_t seed, std::int64_t draws) {
  RandomGenerator g;
  g.seed = seed;
  for (std::int64_t i = 0; i < draws; ++i) g.next(2);
  return g.seed;
}

}  // namespace ol::test
