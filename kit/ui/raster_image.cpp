/*
 * Converts between the core's Raster, three bytes per pixel in blue, green, red order, and Qt's
 * images and colours. ToQImage wraps the raster's bytes and copies them out as 32-bit RGB;
 * FromQImage flattens any image onto white and swaps the channels back into Bgr.
 */
#include "kit/ui/raster_image.h"

#include <QPainter>

namespace ol::ui {

QImage ToQImage(const Raster& r) {
  if (r.empty()) return {};
  // The view only borrows the raster's bytes; convertToFormat makes the copy that is returned.
  QImage view(reinterpret_cast<const uchar*>(r.data()), r.width(), r.height(), qsizetype(r.width()) * 3,
              QImage::Format_BGR888);
  return view.convertToFormat(QImage::Format_RGB32);
}

Raster FromQImage(const QImage& image) {
  if (!WithinRasterLimits(image.width(), image.height()))
    raiseBadPicture("The picture is too large to open: " + PastRasterLimitsText(image.width(), image.height()));
  QImage flat(image.size(), QImage::Format_RGB888);
  // Drawing onto white turns transparent pixels white and brings any source format to packed RGB.
  flat.fill(Qt::white);
  {
    QPainter p(&flat);
    p.drawImage(0, 0, image);
  }
  Raster r(flat.width(), flat.height());
  for (int y = 0; y < flat.height(); ++y) {
    const uchar* in = flat.constScanLine(y);
    Bgr* out = r.scanLine(y);
    // RGB888 stores red first, so bytes 2, 1 and 0 fill Bgr's blue, green and red.
    for (int x = 0; x < flat.width(); ++x) out[x] = Bgr{in[3 * x + 2], in[3 * x + 1], in[3 * x]};
  }
  return r;
}

QColor ToQColor(Colour c) {
  const Bgr p = ToBgr(c);
  return QColor(p.r, p.g, p.b);
}

Colour FromQColor(const QColor& c) {
  return ToColour(Bgr{std::uint8_t(c.blue()), std::uint8_t(c.green()), std::uint8_t(c.red())});
}

}  // namespace ol::ui
