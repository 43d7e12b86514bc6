#pragma once
// What an effect routine may reach besides its rasters: preview or full
// render, the live parameters, the flags, the message pump, partial results,
// the progress channel, the resources and the random generator.
#include <functional>

#include "raster/run_flags.h"
#include "raster/resource_store.h"
#include "platform/random.h"
#include "platform/raster.h"
#include "raster/average_colour.h"
#include "raster/progress.h"
#include "raster/effect_settings.h"

namespace ol {

struct RunContext {
  bool preview = false;  // decided once, when the run starts
  EffectSettings& settings;
  RunFlags& flags;
  ResourceStore& store;
  AverageColour& average;
  ProgressChannel& progressChannel;
  RandomGenerator& random = globalRandom();
  std::function<void()> pumpMessages;
  std::function<void(const Raster&)> paintPartial;
  std::function<void()> centerImages;

  void pump() {
    if (pumpMessages) pumpMessages();
  }
  void showPartial(const Raster& r) {
    if (paintPartial) paintPartial(r);
  }
  void centerPanes() {
    if (centerImages) centerImages();
  }
  void progress(int step, int total, int pass, int passes) {
    progressChannel.ShowProgress(flags.Processing, step, total, pass, passes);
  }
  RandomGenerator& rng() { return random; }
  bool aborted() const { return flags.AbortRequested; }
};

}  // namespace ol
