#pragma once
// Shared fixtures: a run context built from plain values, small pictures.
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

std::string TempPath(const std::string& name);

}  // namespace ol::test
