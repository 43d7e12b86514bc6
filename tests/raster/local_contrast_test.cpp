/*
 * Tests EnhanceLocalContrast, which pushes each pixel away from a weighted sum of its neighbours
 * and leaves a two-pixel border untouched. PlainEnhance restates the routine pixel by pixel.
 * ExpectPlainBytes compares the library call against it for separate and in-place destinations, on
 * 1 and 8 OpenMP threads. The picture sizes and amounts include out-of-range ones. Other tests
 * check a worked flat-grey case, in-place reading and the argument checks.
 */
#include "raster/local_contrast.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <cstdlib>

#include "platform/arith.h"
#include "tests/raster/photo_fixture.h"
#include "tests/raster/pictures.h"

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
      // A window reaches two pixels on each side, so a 9x7 picture has only columns 2..6 and rows
      // 2..4 to rewrite; the border keeps the black fill.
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
  // (2,2) is the first pixel rewritten, so its window holds no rewritten pixels and both runs
  // agree there; later windows read rewritten neighbours, so the pictures differ somewhere.
  EXPECT_EQ(inPlace.at(2, 2), separate.at(2, 2));
  EXPECT_FALSE(inPlace == separate);
}

// The routine pixel by pixel as written: 16 samples, each read from dst's
// rows when working in place.
void PlainEnhance(const Raster& src, Raster& dst, int amount) {
  // When src and dst alias, both branches name the same raster, so later windows read pixels
  // already rewritten earlier in the scan, as the library does in place.
  const Raster& from = &src == &dst ? dst : src;
  // Amount 25 gives divisor 231; amount 256 makes it zero, amounts above 256 make it negative, and
  // negative amounts make it larger than 256 and weaken the push.
  const int divisor = 256 - amount;
  for (int y = 2; y <= src.height() - 3; ++y)
    for (int x = 2; x <= src.width() - 3; ++x) {
      int sum[3] = {0, 0, 0};
      for (int b = -2; b <= 2; ++b)
        for (int a = -2; a <= 2; ++a) {
          // Skipping the centre column (5 cells) and the diagonal a == b (5 cells, one shared with
          // the column) leaves 16 of the 25 samples.
          if (a == 0 || a == b) continue;
          const Bgr p = from.at(x + a, y + b);
          sum[0] += p.b, sum[1] += p.g, sum[2] += p.r;
        }
      const Bgr c = from.at(x, y);
      // The 16-sample sums are divided by 24, not 16, so flat grey 150 gives m = 100 rather than
      // 150.
      const int mb = sum[0] / 24, mg = sum[1] / 24, mr = sum[2] / 24;
      const int d = std::abs((c.r - mr) + (c.g - mg) + (c.b - mb)) / 3;
      // The product (v - m) * d is formed before dividing: v - m = 50 and d = 50 give 2500 / 231 =
      // 10, so 150 becomes 160.
      auto push = [&](int v, int m) { return ClampByte(v + (v - m) * d / divisor); };
      dst.at(x, y) = Bgr{push(c.b, mb), push(c.g, mg), push(c.r, mr)};
    }
}

// Sets the OpenMP thread count for one call and restores the previous count; with inPlace, dst (a
// copy of src) is both input and output.
Raster WithThreads(int threads, const Raster& src, bool inPlace, int amount) {
  const int before = omp_get_max_threads();
  omp_set_num_threads(threads);
  Raster dst = src;
  EnhanceLocalContrast(inPlace ? dst : src, dst, amount);
  omp_set_num_threads(before);
  return dst;
}

void ExpectPlainBytes(const Raster& src, int amount) {
  for (bool inPlace : {false, true}) {
    Raster plain = src;
    // The reference gets the same aliasing as the library call: in place, `plain` is both source
    // and destination.
    PlainEnhance(inPlace ? plain : src, plain, amount);
    for (int threads : {1, 8})
      EXPECT_EQ(WithThreads(threads, src, inPlace, amount), plain)
          << src.width() << "x" << src.height() << ", amount " << amount << (inPlace ? ", in place, " : ", ")
          << threads << " threads";
  }
}

TEST(LocalContrast, SameBytesAsThePlainRoutine) {
  // The amounts cover negatives, 255, 257 and values far past 256; each must match the plain
  // formula byte for byte.
  for (auto [w, h] : {std::pair{5, 5}, std::pair{5, 40}, std::pair{40, 5}, std::pair{6, 7}, std::pair{77, 13},
                      std::pair{301, 240}})
    for (int amount : {-70000, -300, 0, 15, 25, 200, 255, 257, 300, 70000}) {
      ExpectPlainBytes(test::NoisePicture(w, h, 3), amount);
      ExpectPlainBytes(test::MakeTestPicture(w, h), amount);
    }
  const Raster photo = test::GardenPhoto(640, 400);
  for (int amount : {15, 25}) ExpectPlainBytes(photo, amount);
}

// Pictures under 5 pixels in either direction have no interior pixel, so dst is left as it was; a
// destination of another size, amount 256 and a height past kTableRows each raise.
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
