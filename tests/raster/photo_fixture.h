#pragma once
// A real photograph for the byte-identity tests, where the machine has the
// benchmark's photographs (scripts/install-deps --bench).
#include <filesystem>
#include <optional>

#include "platform/canvas.h"
#include "platform/imageio/imageio.h"

namespace ol::test {

// The middle of the garden photograph at the given size, or nothing.
inline std::optional<Raster> GardenPhoto(int width, int height) {
  const char* path = "/usr/share/backgrounds/mate/nature/Garden.jpg";
  if (!std::filesystem::exists(path)) return std::nullopt;
  static const Raster photo = imageio::ReadPicture(path);
  Raster crop(width, height);
  const int x = (photo.width() - width) / 2, y = (photo.height() - height) / 2;
  CopyRect(crop, Rect{0, 0, width, height}, photo, Rect{x, y, x + width, y + height});
  return crop;
}

}  // namespace ol::test
