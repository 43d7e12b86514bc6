/*
 * Checks MergeBlockRows against a reference pass built from plain loops over 2x2 blocks, whose
 * corners are offset by 0 or 1. Within a block, a pixel joins the first one when its largest
 * channel difference is under a limit. The red difference counts double. The merged pixels then
 * take the rounded mean. Four alternating passes run on one and eight threads and must give the
 * same bytes.
 */
#include "effects/paint/block_merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "tests/effects/paint_fixtures.h"

namespace ol {
namespace {

// One pass as plain loops over each block's four pixels.
void ReferencePass(Raster& r, int o) {
  for (int py = 0; py <= r.height() / 2 - 2; ++py)
    for (int px = 0; px <= r.width() / 2 - 2; ++px) {
      const int x = 2 * px + o, y = 2 * py + o;
      Bgr* p[4] = {&r.at(x, y), &r.at(x + 1, y), &r.at(x, y + 1), &r.at(x + 1, y + 1)};
      const Bgr a = *p[0];
      // The limit grows with brightness: for a first pixel of (90, 90, 90), 270 / 30 + 15 = 24.
      const int limit = (a.r + a.g + a.b) / 30 + 15;
      bool merged[4] = {true, false, false, false};
      int count = 1, sums[3] = {a.b, a.g, a.r};
      for (int i = 1; i < 4; ++i) {
        const Bgr q = *p[i];
        if (std::max({2 * std::abs(q.r - a.r), std::abs(q.g - a.g), std::abs(q.b - a.b)}) >= limit) continue;
        merged[i] = true, ++count, sums[0] += q.b, sums[1] += q.g, sums[2] += q.r;
      }
      // A block whose neighbours are all too far from the first pixel is left untouched.
      if (count == 1) continue;
      std::uint8_t mean[3];
      for (int c = 0; c < 3; ++c)
        mean[c] = std::uint8_t(std::min(255, sums[c] / count + (2 * (sums[c] % count) > count ? 1 : 0)));
      for (int i = 0; i < 4; ++i)
        if (merged[i]) *p[i] = Bgr{mean[0], mean[1], mean[2]};
    }
}

// Posterised photos, so that most blocks merge, and noise, at odd and even
// sizes, both offsets, several passes in a row, on one and eight threads.
TEST(BlockMerge, PassesMatchThePlainBlockLoops) {
  auto posterised = [](Raster r) {
    for (int y = 0; y < r.height(); ++y)
      for (int x = 0; x < r.width(); ++x) {
        Bgr& p = r.at(x, y);
        // Flooring to steps of 12 (100 becomes 108) makes neighbours often equal, so most blocks
        // merge.
        p = Bgr{std::uint8_t(std::min(255, p.b / 11 * 12)), std::uint8_t(std::min(255, p.g / 11 * 12)),
                std::uint8_t(std::min(255, p.r / 11 * 12))};
      }
    return r;
  };
  const Raster pictures[] = {posterised(test::MakePhotoLike(1024, 520, 1)),
                             posterised(test::MakePhotoLike(37, 23, 2)), test::MakeNoise(64, 9, 3),
                             test::MakePhotoLike(5, 4, 4)};
  for (const Raster& picture : pictures)
    for (int threads : {1, 8}) {
      Raster expected = picture;
      for (int l = 0; l < 4; ++l) ReferencePass(expected, l % 2);
      const Raster got = test::WithThreads(threads, [&] {
        Raster r = picture;
        // The offsets alternate 0, 1, 0, 1 as in the reference, so each odd pass's blocks straddle
        // the seams of the even pass before it.
        for (int l = 0; l < 4; ++l) MergeBlockRows(r, l % 2, 0, r.height() / 2 - 1);
        return r;
      });
      EXPECT_EQ(got, expected) << picture.width() << "x" << picture.height() << " on " << threads;
    }
}

}  // namespace
}  // namespace ol
