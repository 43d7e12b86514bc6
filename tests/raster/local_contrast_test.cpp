#include "raster/local_contrast.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

Raster Grey(int w, int h, std::uint8_t v) {
  Raster r(w, h);
  r.fill(Bgr{v, v, v});
  return r;
}

// m = 16 x 150 div 24 = 100, d = 50: 150 + 50 x 50 div 231 = 160.
TEST(LocalContrast, FlatGreyMovesTowardWhiteInsideTheBorder) {
  Raster src = Grey(9, 7, 150), dst(9, 7);
  dst.fill(kBlack);
  EnhanceLocalContrast(src, dst, 25);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      bool inside = x >= 2 && x <= 6 && y >= 2 && y <= 4;
      EXPECT_EQ(dst.at(x, y), inside ? (Bgr{160, 160, 160}) : kBlack) << x << "," << y;
    }
}

// In place, each window reads the pixels already rewritten above and left.
TEST(LocalContrast, InPlaceReadsRewrittenPixels) {
  const Raster src = test::MakeTestPicture(40, 30);
  Raster separate = src, inPlace = src;
  EnhanceLocalContrast(src, separate, 15);
  EnhanceLocalContrast(inPlace, inPlace, 15);
  EXPECT_EQ(inPlace.at(2, 2), separate.at(2, 2));
  EXPECT_FALSE(inPlace == separate);
}

TEST(LocalContrast, SmallPicturesAndBadArguments) {
  for (auto [w, h] : {std::pair{4, 9}, std::pair{9, 4}, std::pair{1, 1}}) {
    Raster src = test::MakeTestPicture(w, h), dst = Grey(w, h, 9), before = dst;
    EnhanceLocalContrast(src, dst, 25);
    EXPECT_EQ(dst, before) << w << "x" << h;
  }
  Raster src = Grey(8, 8, 90), small(7, 8);
  EXPECT_THROW(EnhanceLocalContrast(src, small, 25), PlatformError);
  try {
    EnhanceLocalContrast(src, src, 256);
    ADD_FAILURE();
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::DivByZero);
  }
  Raster tall(5, kTableRows + 1);
  EXPECT_THROW(EnhanceLocalContrast(tall, tall, 25), PlatformError);
}

}  // namespace
}  // namespace ol
