#pragma once
// The edge map of the emergence effects.
#include <cstdint>
#include <vector>

#include "platform/raster.h"

namespace ol {

// Edge strength of the interior pixels: the mean over the channels of
// |c - (sum of the 8 neighbours) shr 3|. The border stays 0.
class EdgeMap {
 public:
  explicit EdgeMap(const Raster& src);
  int at(int x, int y) const { return v_[std::size_t(y) * w_ + x]; }

 private:
  int w_;
  std::vector<std::uint8_t> v_;
};

}  // namespace ol
