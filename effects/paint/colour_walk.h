#pragma once
// The watercolour's random walk over a picture: it carries colours to their
// closest neighbour, blending the two when they are not close enough to
// merge outright.
#include <cstdint>
#include <vector>

#include "effects/paint/colour_walk_wide.h"
#include "platform/pixel_memory.h"
#include "platform/random.h"
#include "platform/raster.h"

namespace ol {

class ColourWalker {
 public:
  // Takes Dst's picture in. Dst must be at least 3 x 3: the walk keeps one
  // pixel off every edge.
  ColourWalker(Raster& dst, int tolerance, int passes);

  // Steps 0..last of one pass over the walker's picture. Position,
  // direction and the last best difference carry over between passes.
  // False when `abort` was set after a step; the generator then stands
  // after that step's draws.
  bool walk(std::int64_t last, RandomGenerator& rng, const bool& abort);

  // Writes the picture as walked so far back into Dst.
  void store() const;

 private:
  struct Walk;
  void markEdges();
  template <bool kPrefetch>
  bool walkPass(std::int64_t last, RandomGenerator& rng, const bool& abort);

  Raster& dst_;
  int w_, h_, tolerance_, saturatePeriod_;
  std::vector<Colour, PixelAllocator<Colour>> picture_;  // Dst while the passes walk it
  std::vector<std::uint8_t> edge_;                       // for the wide walk
  WalkerState state_;
};

}  // namespace ol
