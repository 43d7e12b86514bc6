/*
 * Cuts ten tone tiles from a five-by-two atlas, row by row, sharpens tiles 2 to 7 and fills the
 * tile table.
 */
#include "effects/sketch/pencil_tones.h"

#include "raster/soften_sharpen.h"

namespace ol {

PencilTones::PencilTones(const ResourceStore& store) {
  for (int n = 0; n < 10; ++n) {
    cut_[n].setSize(kTileWidth, kTileHeight);
    CopyAtlasCell(store.pencilTones(), cut_[n], kTileWidth, kTileHeight, n % 5, n / 5);
    if (n >= 2 && n <= 7) Sharpen(cut_[n]);
  }
  cut_[10].setSize(kTileWidth, kTileHeight);
  for (int n = 0; n < 10; ++n) tiles_[n] = cut_[n].data();
  // At t = 255 at() reads tiles 10 and 11, so both slots share one tile.
  tiles_[10] = tiles_[11] = cut_[10].data();
}

}  // namespace ol
