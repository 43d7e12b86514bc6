#pragma once
// Pictures between the core's rasters and Qt's images.
#include <QImage>

#include "platform/raster.h"

namespace ol::ui {

QImage ToQImage(const Raster& r);
// Any image, made 24-bit; transparent pixels are laid over white.
Raster FromQImage(const QImage& image);

}  // namespace ol::ui
