/*
 * Turns a picture into the square custom brush tip, shrinking it first when its longer side
 * exceeds kCustomBrushMaxSide, and records in the settings whether that tip is in use.
 */
#include "i18n/custom_brush.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/imageio/imageio.h"
#include "raster/resample.h"

namespace ol {

namespace {

Raster WithinBrushSize(const Raster& picture) {
  const int longer = std::max(picture.width(), picture.height());
  if (longer <= kCustomBrushMaxSide) return picture;
  // Scales each side in 64-bit arithmetic so side * kCustomBrushMaxSide cannot overflow, keeping
  // at least 1 pixel: 4000 x 3 becomes 1000 x 1.
  auto reduced = [&](int side) { return std::max(1, int(std::int64_t{side} * kCustomBrushMaxSide / longer)); };
  Raster smaller(reduced(picture.width()), reduced(picture.height()));
  SmoothResize(picture, smaller);
  return smaller;
}

}  // namespace

Raster CustomBrushTip(const Raster& original) {
  const Raster picture = WithinBrushSize(original);
  int w = picture.width(), h = picture.height();
  // A 1000-pixel longer side gives a 1420-pixel square; the offsets below centre the picture on
  // it.
  int side = std::max(w, h) * 142 / 100;
  Raster tip(side, side);
  int x = (side - w) / 2, y = (side - h) / 2;
  CopyRect(tip, Rect{x, y, x + w, y + h}, picture, Rect{0, 0, w, h});
  return tip;
}

std::string LoadCustomBrush(const std::string& path, ResourceStore& store, EffectSettings& settings) {
  store.setCustomBrush(CustomBrushTip(imageio::ReadPicture(path)));
  settings.CustomBrush = true;
  // With no '/', npos + 1 wraps to 0 and the folder is empty; "/a/b.png" gives "/a/".
  return path.substr(0, path.find_last_of('/') + 1);
}

bool ResetCustomBrush(EffectSettings& settings) {
  bool wasInUse = settings.CustomBrush;
  settings.CustomBrush = false;
  return wasInUse;
}

}  // namespace ol
