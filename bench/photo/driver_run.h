#pragma once
// The program's models with a photo loaded, running one effect code through
// its driver as "Draw!" does.
#include <array>
#include <optional>

#include "app/program.h"

namespace ol::photobench {

using Sliders = std::array<int, kSlotCount>;

class DriverRun {
 public:
  explicit DriverRun(const Raster& picture);
  // The code with its default sliders (or the given ones), soften and
  // texture on.
  void choose(int code, const std::optional<Sliders>& sliders = std::nullopt, bool p3Max = false);
  // Puts the photo back into both panes: drivers change the source.
  void reset();
  void draw();
  Program& program() { return program_; }

 private:
  Program program_;
  const Raster& picture_;
};

// Whether the effect draws a sketch, whose yardstick is a pencil sketch.
bool IsSketch(int code);

}  // namespace ol::photobench
