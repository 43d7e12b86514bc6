#include "effects/paint/cartoon.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <utility>

#include "raster/row_loops.h"
#include "tests/effects/paint_fixtures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using test::SetParams;
using test::SeedAfter;

constexpr std::array<int, 5> kDefaults{225, 70, 55, 220, 127};

TEST(Cartoon, SameGeneratorStateSameBytesOnOneAndFourThreads) {
  const Raster src = test::MakeTestPicture(300, 240);  // large enough to share among threads
  auto render = [&](int threads, std::uint32_t seed) {
    test::TestRun run;
    SetParams(run.settings, kDefaults);
    run.flags.Processing = true;
    run.random.seed = seed;
    const int before = omp_get_max_threads();
    omp_set_num_threads(threads);
    Raster dst;
    Cartoonify(src, dst, run.ctx);
    omp_set_num_threads(before);
    EXPECT_FALSE(run.flags.Processing);
    return dst;
  };
  const Raster a = render(1, 9);
  EXPECT_EQ(a, render(4, 9));
  EXPECT_NE(a, render(4, 10));
}

// The regions grown on a detailed picture and on a noisy one, against the
// bytes of the plain ring walks and row-by-row blur, on one thread and on
// eight with the passes threaded down to small pictures.
TEST(Cartoon, KeepsItsBytes) {
  struct Case {
    Raster picture;
    std::uint64_t fingerprint;
  };
  const Case cases[] = {{test::MakePhotoLike(150, 110, 2), 0x331690da9b3cabbe}, {test::MakeNoise(50, 40, 3), 0xf39f359e4e6a4b38}};
  for (const Case& c : cases)
    for (int threads : {1, 8}) {
      const std::int64_t threaded = std::exchange(threadedPixels, threads == 1 ? threadedPixels : 1);
      const Raster dst = test::WithThreads(threads, [&] {
        test::TestRun run;
        SetParams(run.settings, kDefaults);
        run.flags.Processing = true;
        run.random.seed = 17;
        Raster out;
        Cartoonify(c.picture, out, run.ctx);
        return out;
      });
      threadedPixels = threaded;
      EXPECT_EQ(test::Fingerprint(dst), c.fingerprint) << c.picture.width() << " " << threads;
    }
}

// Every channel at 250 or more gives no seed after 151 tries; the source
// limited to 254 posterises to white, and nothing else changes it.
TEST(Cartoon, NearlyWhiteSourceGivesWhiteAndDrawsOnlyTheSeedTries) {
  test::TestRun run;
  SetParams(run.settings, {225, 70, 50, 220, 127});
  Raster src(30, 20), dst;
  src.fill(Bgr{250, 254, 255});
  run.random.seed = 3;
  Cartoonify(src, dst, run.ctx);
  EXPECT_EQ(run.random.seed, SeedAfter(3, 2 * 151));
  Raster white(30, 20);
  EXPECT_EQ(dst, white);
}

TEST(Cartoon, OutlinesFollowTheEdgeThreshold) {
  Raster src(40, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) src.at(x, y) = x < 20 ? Bgr{40, 60, 200} : Bgr{200, 180, 40};
  auto render = [&](int p4) {
    test::TestRun run;
    SetParams(run.settings, {225, 70, 50, p4, 127});
    run.random.seed = 1;
    Raster dst;
    Cartoonify(src, dst, run.ctx);
    return dst;
  };
  const Raster none = render(0), strong = render(255);
  EXPECT_LT(strong.at(20, 15).g + 40, none.at(20, 15).g);
  // Block contrast carries its level to the right along a block row, so
  // only the blocks left of the edge stay alike.
  for (int x : {2, 8}) EXPECT_EQ(strong.at(x, 15), none.at(x, 15));
}

TEST(Cartoon, PreviewSkipsProgressAndPaneButPumpsTheMergePasses) {
  test::TestRun run;
  SetParams(run.settings, kDefaults);
  run.ctx.preview = true;
  run.flags.Processing = true;  // the preview of this effect sets it
  int shown = 0, pumps = 0;
  run.ctx.paintPartial = [&](const Raster&) { ++shown; };
  run.ctx.pumpMessages = [&] { ++pumps; };
  Raster src = test::MakeTestPicture(200, 200), dst;
  Cartoonify(src, dst, run.ctx);
  EXPECT_FALSE(run.channel.running());
  EXPECT_EQ(run.channel.position(), 0);
  EXPECT_EQ(shown, 0);
  EXPECT_EQ(pumps, 36 * 99);
  EXPECT_FALSE(run.flags.Processing);
}

TEST(Cartoon, AbortDuringSeedingKeepsTheBusyFlag) {
  test::TestRun run;
  SetParams(run.settings, kDefaults);
  run.flags.Processing = true;
  run.ctx.pumpMessages = [&] { run.flags.AbortRequested = true; };
  Raster src = test::MakeTestPicture(60, 40), dst;
  Cartoonify(src, dst, run.ctx);
  EXPECT_TRUE(run.flags.Processing);
  EXPECT_EQ(dst.at(59, 39), kWhite);
}

TEST(Cartoon, PicturesBelow140PixelsAreGuarded) {
  for (auto [w, h] : {std::pair{9, 9}, std::pair{1, 1}, std::pair{3, 40}}) {
    test::TestRun run;
    SetParams(run.settings, kDefaults);
    Raster src = test::MakeTestPicture(w, h), dst;
    ASSERT_NO_THROW(Cartoonify(src, dst, run.ctx)) << w << "x" << h;
    EXPECT_EQ(dst.height(), h);
  }
}

}  // namespace
}  // namespace ol
