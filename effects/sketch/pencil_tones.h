#pragma once
// The ten pencil tone tiles of the tone-shaded sketches, darkest first, the
// middle six sharpened, with white above the lightest.
#include <array>

#include "raster/resource_store.h"
#include "platform/raster.h"

namespace ol {

class PencilTones {
 public:
  static constexpr int kTileWidth = 256, kTileHeight = 205;

  explicit PencilTones(const ResourceStore& store);
  PencilTones(const PencilTones&) = delete;
  PencilTones& operator=(const PencilTones&) = delete;

  // Tone t (0..255) at picture pixel (x, y): tiles t div 24 and the next,
  // mixed by t mod 24, each tile repeating over the picture.
  Bgr at(int t, int x, int y) const {
    const int i = t / 24, f = t % 24;
    const int offset = (y % kTileHeight) * kTileWidth + (x & (kTileWidth - 1));
    const Bgr a = tiles_[i][offset], b = tiles_[i + 1][offset];
    return Bgr{Mix(a.b, b.b, f), Mix(a.g, b.g, f), Mix(a.r, b.r, f)};
  }

 private:
  static std::uint8_t Mix(int a, int b, int f) { return std::uint8_t((24 - f) * a / 24 + b * f / 24); }

  // Tiles 10 and 11 are white.
  std::array<const Bgr*, 12> tiles_;
  std::array<Raster, 11> cut_;
};

}  // namespace ol
