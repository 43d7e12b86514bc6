#include "effects/paint/region_growing.h"

#include <gtest/gtest.h>

#include <utility>

#include "raster/row_loops.h"
#include "tests/effects/paint_fixtures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using test::SeedAfter;
using test::SetParams;

int CountWhite(const Raster& r) {
  int n = 0;
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x) n += r.at(x, y) == kWhite;
  return n;
}

TEST(RegionGrowing, SameGeneratorStateSameBytes) {
  test::TestRun run;
  run.store.LoadPaintTextures();
  SetParams(run.settings, {200, 10, 60, 160, 70});
  const Raster src = test::MakeTestPicture(61, 47);
  for (PaintKind kind : {PaintKind::Watercolour, PaintKind::Impasto}) {
    Raster a, b;
    run.random.seed = 77;
    RegionGrowingPaint(src, a, kind, run.ctx);
    run.random.seed = 77;
    RegionGrowingPaint(src, b, kind, run.ctx);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.width(), 61);
    run.random.seed = 78;
    RegionGrowingPaint(src, b, kind, run.ctx);
    EXPECT_NE(a, b);
  }
}

// No pixel can seed, so the fill stage paints everything through the
// texture, and the draws are the 151 failed seed tries and one Random(0)
// per pixel for impasto.
TEST(RegionGrowing, SourceWithoutSeedsIsFilledThroughTheTexture) {
  test::TestRun run;
  PaintTextureTable& table = run.store.ImpastoTable;
  for (int x = 0; x < 20; ++x)
    for (int y = 0; y < 15; ++y) table.at(x, y) = std::uint8_t((x * 37 + y * 11) % 256);
  table.at(1024, 768) = 100;
  SetParams(run.settings, {200, 10, 50, 127, 50});  // neutral tone and saturation, strength 100
  Raster src(20, 15), dst;
  src.fill(Bgr{253, 251, 250});
  run.random.seed = 5;
  run.flags.Processing = true;
  RegionGrowingPaint(src, dst, PaintKind::Impasto, run.ctx);
  EXPECT_EQ(run.random.seed, SeedAfter(5, 2 * 151 + 20 * 15));
  EXPECT_FALSE(run.flags.Processing);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) {
      const int o = (100 - table.at(x, y)) * 100 / 255;
      const Bgr expected{std::uint8_t(std::clamp(253 + o, 0, 254)), std::uint8_t(std::clamp(251 + o, 0, 254)),
                         std::uint8_t(std::clamp(250 + o, 0, 254))};
      ASSERT_EQ(dst.at(x, y), expected) << x << "," << y;
    }
}

// Watercolour lightens by v = (R + G + B) shr 5 plus Random(v shr 2), one
// draw per pixel, column by column, after the 151 failed seed tries.
TEST(RegionGrowing, ToneStageLightensWatercolourColumnByColumn) {
  test::TestRun run;
  SetParams(run.settings, {200, 10, 50, 100, 0});  // no texture, neutral saturation, shift v - 27
  Raster src(7, 5), dst;
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) src.at(x, y) = Bgr{std::uint8_t(250 + x % 3), 255, std::uint8_t(250 + y)};
  run.random.seed = 9;
  RegionGrowingPaint(src, dst, PaintKind::Watercolour, run.ctx);
  RandomGenerator replica;
  replica.seed = SeedAfter(9, 2 * 151);
  for (int x = 0; x < 7; ++x)
    for (int y = 0; y < 5; ++y) {
      const Bgr painted{std::min<std::uint8_t>(src.at(x, y).b, 254), 254,
                        std::min<std::uint8_t>(src.at(x, y).r, 254)};
      int v = (painted.r + painted.g + painted.b) >> 5;
      v += replica.next(v >> 2);
      auto tone = [&](int c) { return std::uint8_t(std::clamp(c + v - 27, 0, 255)); };
      ASSERT_EQ(dst.at(x, y), (Bgr{tone(painted.b), tone(painted.g), tone(painted.r)})) << x << "," << y;
    }
  EXPECT_EQ(run.random.seed, replica.seed);
}

// A grey column on white: its pixels and their left neighbours are darkened
// by q = ((356 - lightness) x (e div 4)) div 256, at most 65; the last row
// and the flat parts keep their colour. Nothing can grow there, so the
// fill stage paints the source as it is (no texture).
TEST(RegionGrowing, ContoursDarkenStrongEdgesByAtMost65) {
  struct Case {
    int grey;
    int column, left;  // after the contours
  };
  const Case cases[] = {
      {128, 128 - 65, 254 - 37},  // q 84 is capped
      {0, 0, 254 - 65},           // q 265 and 75 are capped
      {220, 220 - 13, 254 - 10},
  };
  for (const Case& c : cases) {
    test::TestRun run;
    SetParams(run.settings, {200, 10, 50, 127, 0});
    Raster src(12, 6), dst;
    for (int y = 0; y < 6; ++y)
      src.at(5, y) = Bgr{std::uint8_t(c.grey), std::uint8_t(c.grey), std::uint8_t(c.grey)};
    run.flags.Processing = true;
    RegionGrowingPaint(src, dst, PaintKind::Impasto, run.ctx);
    const auto grey = [](int v) { return Bgr{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v)}; };
    for (int y = 0; y < 5; ++y) {
      EXPECT_EQ(dst.at(5, y), grey(c.column)) << c.grey << " row " << y;
      EXPECT_EQ(dst.at(4, y), grey(c.left)) << c.grey << " row " << y;
      EXPECT_EQ(dst.at(6, y), grey(254)) << c.grey << " row " << y;
    }
    EXPECT_EQ(dst.at(5, 5), grey(std::min(c.grey, 254))) << c.grey;
  }
}

// Whole runs on detailed, flat, noisy and one-pixel-thin pictures, in the
// full render and with the preview's faster growth, on one thread and on
// eight (with the passes threaded down to small pictures), against the
// bytes of the plain ring walks and column-by-column tone.
TEST(RegionGrowing, KeepsItsBytes) {
  Raster flat(40, 30);
  flat.fill(Bgr{200, 140, 90});
  struct Case {
    Raster picture;
    PaintKind kind;
    bool processing;
    std::uint64_t fingerprint;
  };
  const Case cases[] = {
      {test::MakePhotoLike(160, 120, 3), PaintKind::Watercolour, true, 0x9850cf8c3eca4d93},
      {test::MakePhotoLike(160, 120, 3), PaintKind::Impasto, false, 0x7421c9ea21b23caf},
      {test::MakePhotoLike(1, 60, 4), PaintKind::Watercolour, true, 0x0197bea4965c4abd},
      {test::MakePhotoLike(60, 1, 5), PaintKind::Impasto, true, 0xd1e03380ca43bdfc},
      {test::MakePhotoLike(4, 3, 6), PaintKind::Watercolour, false, 0xf3e34bfd56aa8dfa},
      {flat, PaintKind::Impasto, true, 0xedbf7c7876bb5a7e},
      {test::MakeNoise(64, 48, 7), PaintKind::Watercolour, false, 0xa86566e6f4174866},
  };
  for (const Case& c : cases)
    for (int threads : {1, 8}) {
      const std::int64_t threaded = std::exchange(threadedPixels, threads == 1 ? threadedPixels : 1);
      const Raster dst = test::WithThreads(threads, [&] {
        test::TestRun run;
        run.store.LoadPaintTextures();
        SetParams(run.settings, {200, 10, 60, 160, 70});
        run.flags.Processing = c.processing;
        run.random.seed = 31;
        Raster out;
        RegionGrowingPaint(c.picture, out, c.kind, run.ctx);
        return out;
      });
      threadedPixels = threaded;
      EXPECT_EQ(test::Fingerprint(dst), c.fingerprint)
          << c.picture.width() << "x" << c.picture.height() << " " << threads;
    }
}

TEST(RegionGrowing, PicturesBelow140PixelsAreGuarded) {
  for (auto [w, h] : {std::pair{9, 9}, std::pair{1, 1}, std::pair{139, 1}, std::pair{1, 30}}) {
    test::TestRun run;
    SetParams(run.settings, {0, 10, 50, 127, 0});
    Raster src = test::MakeTestPicture(w, h), dst;
    run.flags.Processing = true;
    ASSERT_NO_THROW(RegionGrowingPaint(src, dst, PaintKind::Impasto, run.ctx)) << w << "x" << h;
    EXPECT_EQ(dst.width(), w);
    EXPECT_FALSE(run.flags.Processing);
  }
}

TEST(RegionGrowing, AbortKeepsThePatchesAndTheBusyFlag) {
  test::TestRun run;
  SetParams(run.settings, {200, 10, 60, 160, 70});
  int pumps = 0;
  run.ctx.pumpMessages = [&] { ++pumps, run.flags.AbortRequested = true; };
  run.flags.Processing = true;
  Raster src = test::MakeTestPicture(80, 60), dst;
  RegionGrowingPaint(src, dst, PaintKind::Watercolour, run.ctx);
  EXPECT_EQ(pumps, 1);
  EXPECT_TRUE(run.flags.Processing);
  EXPECT_GT(CountWhite(dst), 80 * 60 / 2);
}

TEST(RegionGrowing, PaintsIntoThePaneOnlyInABusyRenderOutsideBrushMode) {
  struct Case {
    bool preview, processing, brush;
    bool shows, pumps;
  };
  for (Case c : {Case{false, true, false, true, true}, Case{false, true, true, false, true},
                 Case{true, false, false, false, false}}) {
    test::TestRun run;
    run.ctx.preview = c.preview;
    run.flags.Processing = c.processing;
    run.flags.ManualBrushMode = c.brush;
    int shown = 0, pumps = 0;
    run.ctx.paintPartial = [&](const Raster&) { ++shown; };
    run.ctx.pumpMessages = [&] { ++pumps; };
    SetParams(run.settings, {200, 10, 60, 160, 70});
    Raster src = test::MakeTestPicture(50, 40), dst;
    RegionGrowingPaint(src, dst, PaintKind::Watercolour, run.ctx);
    EXPECT_EQ(shown > 0, c.shows) << c.preview << c.processing << c.brush;
    EXPECT_EQ(pumps > 0, c.pumps) << c.preview << c.processing << c.brush;
  }
}

}  // namespace
}  // namespace ol
