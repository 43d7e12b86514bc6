/*
 * Builds the shared test helpers: a deterministic picture of gradients and squares, slider
 * setters, a replay of the random generator, and temporary paths for each process. Loading this
 * file also lowers the global threadedPixels threshold before any test runs.
 */
#include "tests/test_support.h"

#include <unistd.h>

#include <cstdint>
#include <filesystem>

#include "raster/row_loops.h"

namespace ol::test {

namespace {
// The tests' pictures are far smaller than the program's threading size;
// they compare one thread with many on the threaded paths all the same.
[[maybe_unused]] const bool kThreadedSmallPictures = (threadedPixels = std::int64_t{1} << 16, true);
}  // namespace

Raster MakeTestPicture(int width, int height) {
  Raster r(width, height);
  for (int y = 0; y < height; ++y) {
    Bgr* row = r.scanLine(y);
    for (int x = 0; x < width; ++x) {
      bool square = (x / 16 + y / 16) % 3 == 0;
      // Squares in every third diagonal band of 16-pixel cells have fixed blue 30 and red 220,
      // giving hard edges. Elsewhere blue rises from left to right and red steps by 7 with x + y.
      // max(1, side - 1) keeps a one-pixel side from dividing by zero.
      row[x] = Bgr{std::uint8_t(square ? 30 : (x * 255) / std::max(1, width - 1)),
                   std::uint8_t((y * 255) / std::max(1, height - 1)),
                   std::uint8_t(square ? 220 : ((x + y) * 7) % 256)};
    }
  }
  return r;
}

void SetParams(EffectSettings& settings, std::initializer_list<int> values) {
  // Slots are filled from 0 in list order; a shorter list leaves the later slots unchanged.
  int slot = 0;
  for (int v : values) settings.setParam(slot++, v);
}

void SetParams(EffectSettings& settings, const std::array<int, kSlotCount>& values) {
  for (int slot = 0; slot < kSlotCount; ++slot) settings.setParam(slot, values[slot]);
}

std::uint32_t SeedAfter(std::uint32_t seed, std::int64_t draws) {
  RandomGenerator g;
  g.seed = seed;
  // Each draw uses range 1 and its result is discarded; only the seed is kept.
  for (std::int64_t i = 0; i < draws; ++i) g.next(1);
  return g.seed;
}

std::string TempPath(const std::string& name) {
  // The process id in the folder name keeps test processes that run at the same time apart; the
  // folder is created on each call.
  auto dir = std::filesystem::temp_directory_path() / ("ol-tests-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

}  // namespace ol::test
