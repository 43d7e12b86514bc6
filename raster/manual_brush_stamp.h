#pragma once
// The manual brush's weights over the drawing and the stamp that tints the
// on-screen patch under the tip and lowers them.
#include <cstdint>
#include <vector>

#include "platform/raster.h"

namespace ol {

// Per-pixel weights [x][y] over the drawing: 255 keeps the old pixel, lower
// values let the re-rendered effect through, 0 replaces the pixel entirely.
class BrushMask {
 public:
  BrushMask() = default;
  BrushMask(int width, int height);  // every value 255

  int width() const { return w_; }
  int height() const { return h_; }
  bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < w_ && y < h_; }
  // Outside the mask raises the range error.
  std::uint8_t& at(int x, int y);
  std::uint8_t at(int x, int y) const;
  void fill(std::uint8_t value);

 private:
  std::size_t index(int x, int y) const;
  int w_ = 0, h_ = 0;
  std::vector<std::uint8_t> v_;  // column after column
};

// The weight a tip pixel of red `tipRed` gives at strength 5..100; the two
// terms truncate separately, so white gives 254 at most strengths.
int BrushWeight(int tipRed, int strength);

// Patches of at most this many rows; a taller one raises the range error.
constexpr int kMaxPatchRows = 256;

// (x, y) is the drawing position of Patch's top-left pixel. Tints Patch in
// place where the tip (resized to Patch) is dark, and lowers the mask under
// the whole patch wherever it lies inside the drawing's
// drawingWidth x drawingHeight.
void StampManualBrush(Raster& patch, int x, int y, const Raster& tip, int strength, BrushMask& mask,
                      int drawingWidth, int drawingHeight);

}  // namespace ol
