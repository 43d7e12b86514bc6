#pragma once
// Shared fixtures: a run context built from plain values, small pictures.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>

#include "raster/run_context.h"

namespace ol::test {

struct TestRun {
  EffectSettings settings;
  RunFlags flags;
  ResourceStore store;
  AverageColour average;
  ProgressChannel channel;
  RandomGenerator random;
  RunContext ctx{false, settings, flags, store, average, channel, random, {}, {}, {}};
};

// A picture with smooth gradients and a few hard edges, the same every time.
Raster MakeTestPicture(int width, int height);

// A progress display that writes down what it is asked to show.
struct RecordingDisplay : ProgressDisplay {
  std::string log;
  void begin() override { log += "begin "; }
  void show(int p) override { log += std::to_string(p) + " "; }
  void end() override { log += "end "; }
};

// Moves sliders p1, p2, ... from code, in slot order.
void SetParams(EffectSettings& settings, std::initializer_list<int> values);
void SetParams(EffectSettings& settings, const std::array<int, kSlotCount>& values);

// The generator's state after `draws` draws from `seed`; a draw advances it
// whatever its range.
std::uint32_t SeedAfter(std::uint32_t seed, std::int64_t draws);

std::string TempPath(const std::string& name);

}  // namespace ol::test
