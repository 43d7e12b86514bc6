#pragma once
// A real photograph for the byte-identity tests (Debian's mate-backgrounds,
// which scripts/install-deps installs).
#include <filesystem>
#include <stdexcept>

#include "platform/canvas.h"
#include "platform/imageio/imageio.h"

namespace ol::test {

// The middle of the garden photograph at the given size; raises when the
// photograph is missing, so that its tests fail rather than pass unseen.
inline Raster GardenPhoto(int width, int height) {
  const char* path = "/usr/share/backgrounds/mate/nature/Garden.jpg";
  if (!std::filesystem::exists(path))
    throw std::runtime_error(std::string("no photograph at ") + path + ": scripts/install-deps installs it");
  static const Raster photo = imageio::ReadPicture(path);
  Raster crop(width, height);
  const int x = (photo.width() - width) / 2, y = (photo.height() - height) / 2;
  CopyRect(crop, Rect{0, 0, width, height}, photo, Rect{x, y, x + width, y + height});
  return crop;
}

}  // namespace ol::test
