/*
 * Steps the brush size with the wheel and builds the tip preview. The preview resizes the tip,
 * fades each channel toward white by the strength, and centres the result on a 200 x 200 square.
 */
#include "settings/retouch_brush.h"

#include <algorithm>

#include "app/driver_layout.h"
#include "raster/resample.h"

namespace ol {

int WheelBrushSize(int size, int wheelDelta) {
  // A forward notch shrinks the brush: size 8 gives 5, not 3.
  if (wheelDelta > 0) return std::max(size - 5, kMinBrushSize);
  if (wheelDelta < 0) return std::min(size + 5, kMaxBrushSize);
  return size;
}

namespace {

std::uint8_t Faded(int c, int strength) {
  // For example, c = 0 at strength 40 gives 0 + 60 * 255 / 100 = 153. At strength 100, c is kept
  // as it is.
  return std::uint8_t(c * strength / 100 + (100 - strength) * 255 / 100);
}

}  // namespace

Raster TipPreview(const Raster& tip, int size, int strength) {
  Raster t(size, size);
  SmoothResize(tip, t);
  for (int y = 0; y < size; ++y)
    for (Bgr* p = t.scanLine(y); p != t.scanLine(y) + size; ++p)
      *p = Bgr{Faded(p->b, strength), Faded(p->g, strength), Faded(p->r, strength)};
  Raster preview(kTipPreviewSide, kTipPreviewSide);
  // The offset is 100 - size / 2: size 51 gives 75.
  DrawAt(preview, t, kTipPreviewSide / 2 - size / 2, kTipPreviewSide / 2 - size / 2);
  return preview;
}

}  // namespace ol
