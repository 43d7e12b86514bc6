#include "platform/pixel_memory.h"

#include <gtest/gtest.h>

#include "platform/raster.h"

namespace ol {
namespace {

TEST(PixelMemory, AFreedLargeBlockServesTheNextOfAboutItsSize) {
  if (!kPooledPixels) GTEST_SKIP() << "the sanitizer build takes every block from the heap";
  // Sizes no other test keeps; the pages are never touched.
  const std::size_t mb = std::size_t{1} << 20;
  void* first = TakePixelMemory(300 * mb);
  GivePixelMemory(first, 300 * mb);
  void* smaller = TakePixelMemory(249 * mb);  // the kept block, cut to 250 MB
  EXPECT_EQ(smaller, first);
  GivePixelMemory(smaller, 249 * mb);
  void* far = TakePixelMemory(100 * mb);  // too small to take the kept block
  EXPECT_NE(far, first);
  GivePixelMemory(far, 100 * mb);
  void* again = TakePixelMemory(250 * mb);
  EXPECT_EQ(again, first);
  GivePixelMemory(again, 250 * mb);
}

TEST(PixelMemory, ARasterOnUsedMemoryIsWhite) {
  for (int round = 0; round < 2; ++round) {
    Raster r(2667, 1500);
    EXPECT_EQ(r.at(0, 0), kWhite);
    EXPECT_EQ(r.at(2666, 1499), kWhite);
    r.fill(kBlack);
  }
}

}  // namespace
}  // namespace ol
