#pragma once
// Helpers of the sketch effect tests: sliders by value, generator states,
// strokes as the text reads.
#include <array>
#include <cstdint>
#include <vector>

#include "effects/sketch/gradient_strokes.h"
#include "platform/random.h"
#include "raster/effect_settings.h"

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

// A stroke with every step's offsets the floors of the extended products.
template <class Ink>
void PlainStroke(StrokeCanvas& canvas, int x, int y, long double cosA, long double sinA, int steps, Ink ink) {
  std::vector<int> dxs, dys;
  for (int k = 0; k <= steps; ++k) dxs.push_back(FloorToInt(cosA * k)), dys.push_back(FloorToInt(sinA * k));
  canvas.stroke(x, y, dxs.data(), dys.data(), steps, ink);
}

}  // namespace ol::test
