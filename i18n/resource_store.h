#pragma once
// The pictures and tables the effects read: the store window's atlases and
// tiles, and the main window's hidden pictures.
#include "platform/raster.h"

namespace ol {

struct ResourceStore {
  // The main window's paper-texture tile, copied from the chosen texture.
  Raster paperTile{256, 256};
};

}  // namespace ol
