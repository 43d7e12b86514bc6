// Writes the photos of the batch benchmark: `count` JPEGs whose sizes step
// evenly from 1 to 4 megapixels (16:10), cut from the middles of the given
// photographs in turn (skipping those too small for the size).
//   olbatchphotos folder count photo.jpg ...
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/imageio/imageio.h"

namespace {

constexpr int kQuality = 90;

ol::Raster Middle(const ol::Raster& photo, int width, int height) {
  ol::Raster crop(width, height);
  const int x = (photo.width() - width) / 2, y = (photo.height() - height) / 2;
  ol::CopyRect(crop, ol::Rect{0, 0, width, height}, photo, ol::Rect{x, y, x + width, y + height});
  return crop;
}

// The first photograph from the i-th on (in turn) that holds the size.
const ol::Raster& LargeEnough(const std::vector<ol::Raster>& photos, int i, int width, int height) {
  for (std::size_t k = 0; k < photos.size(); ++k) {
    const ol::Raster& photo = photos[(i + k) % photos.size()];
    if (photo.width() >= width && photo.height() >= height) return photo;
  }
  throw std::runtime_error("no photograph holds " + std::to_string(width) + "x" + std::to_string(height));
}

void WritePhotos(const std::string& folder, int count, const std::vector<ol::Raster>& photos) {
  for (int i = 0; i < count; ++i) {
    const double pixels = 1e6 + 3e6 * i / std::max(1, count - 1);
    const int height = int(std::sqrt(pixels / 1.6)), width = height * 16 / 10;
    const ol::Raster& photo = LargeEnough(photos, i, width, height);
    char name[32];
    std::snprintf(name, sizeof name, "/photo%02d.jpg", i);
    ol::imageio::WriteFileBytes(folder + name,
                                ol::imageio::EncodeJpeg(Middle(photo, width, height), kQuality));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fputs("usage: olbatchphotos folder count photo.jpg ...\n", stderr);
    return 2;
  }
  try {
    std::vector<ol::Raster> photos;
    for (int i = 3; i < argc; ++i) photos.push_back(ol::imageio::ReadPicture(argv[i]));
    WritePhotos(argv[1], std::atoi(argv[2]), photos);
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "olbatchphotos: %s\n", e.what());
    return 1;
  }
}
