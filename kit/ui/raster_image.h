#pragma once
// Pictures between the core's rasters and Qt's images.
#include <QColor>
#include <QImage>

#include "platform/raster.h"

namespace ol::ui {

QImage ToQImage(const Raster& r);
// Any image, made 24-bit; transparent pixels are laid over white. An image
// past the raster limits raises BadPicture before it is converted.
Raster FromQImage(const QImage& image);

// Platform colour values (red in the low byte) and Qt's colours.
QColor ToQColor(Colour c);
Colour FromQColor(const QColor& c);

}  // namespace ol::ui
