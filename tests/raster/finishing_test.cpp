/*
 * Tests ApplyFinishing, which puts into dst a copy of the source, optionally softened and
 * optionally overlaid with a paper texture tile. The fixture sets the soften, texture and strength
 * settings and calls it on a fixed noise picture into a 3x3 dst, so every result shows dst is
 * replaced to the source's size. Reference results come from Soften and LayPaperTexture applied as
 * separate steps to a copy.
 */
#include "raster/finishing.h"

#include <gtest/gtest.h>

#include "platform/arith.h"
#include "raster/soften_sharpen.h"
#include "tests/raster/photo_fixture.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using test::NoisePicture;
using test::Uniform;

struct Finishing : ::testing::Test {
  test::TestRun run;
  const Raster src = NoisePicture(40, 30, 4);

  Raster finish(bool soften, bool texture, int strengthItem = 1) {
    run.settings.SoftenEdges = soften;
    run.settings.Texture = texture;
    run.settings.TextureStrengthItem = strengthItem;
    Raster dst(3, 3);
    ApplyFinishing(src, dst, run.ctx);
    return dst;
  }
};

TEST_F(Finishing, WithoutTextureIsACopyOrItsSoftenedCopy) {
  EXPECT_EQ(finish(false, false), src);
  Raster softened = src;
  Soften(softened);
  EXPECT_EQ(finish(true, false), softened);
  // The source is left unchanged by the calls above.
  EXPECT_EQ(src, NoisePicture(40, 30, 4));
}

TEST_F(Finishing, AMidGreyTileChangesNothing) {
  // A uniform 128 tile at the default strength item adds 128 - 128, so only softening can change
  // pixels.
  run.store.paperTile = Uniform(256, 256, 128);
  EXPECT_EQ(finish(false, true), src);
  Raster softened = src;
  Soften(softened);
  EXPECT_EQ(finish(true, true), softened);
}

TEST_F(Finishing, StrengthScalesTheTileAndClamps) {
  struct Case {
    int item, colour, tile, expected;
  };
  // From these cases, item 2 adds 256 - 2*tile, item 1 adds 128 - tile and item 0 adds 64 -
  // (5*tile div 10), each result clamped to 0..255.
  for (Case c : {Case{2, 255, 0, 255},    // 255 + 256 - 0, clamped
                 Case{2, 255, 255, 1},    // 255 + 256 - 510
                 Case{1, 100, 200, 28},   // 100 + 128 - 200
                 Case{0, 100, 201, 64},   // 100 + 64 - 1005 div 10
                 Case{2, 10, 255, 0}}) {  // 10 + 256 - 510, clamped
    run.store.paperTile = Uniform(256, 256, std::uint8_t(c.tile));
    run.settings.Texture = true;
    run.settings.TextureStrengthItem = c.item;
    Raster dst;
    ApplyFinishing(Uniform(5, 4, std::uint8_t(c.colour)), dst, run.ctx);
    EXPECT_EQ(test::Grey(dst, 2, 2), c.expected) << c.item << " " << c.colour << " " << c.tile;
    // Column 0 and row 0 are never textured, so they keep the input colour.
    EXPECT_EQ(test::Grey(dst, 0, 2), c.colour);  // column 0 and row 0 stay
    EXPECT_EQ(test::Grey(dst, 2, 0), c.colour);
  }
}

TEST_F(Finishing, TheTileRepeatsEvery255Pixels) {
  run.store.paperTile = NoisePicture(256, 256, 8);
  run.settings.Texture = true;
  run.settings.TextureStrengthItem = 1;  // 128 + 128 - t
  Raster dst;
  ApplyFinishing(Uniform(520, 300, 128), dst, run.ctx);
  const Raster& tile = run.store.paperTile;
  // At item 1 a 128 input becomes 128 + 128 - t = 256 - t per channel, clamped.
  auto textured = [](Bgr t) { return Bgr{ClampByte(256 - t.b), ClampByte(256 - t.g), ClampByte(256 - t.r)}; };
  for (auto [x, y] : {std::pair{1, 1}, {256, 1}, {255, 7}, {511, 256}, {300, 299}})
    EXPECT_EQ(dst.at(x, y), textured(tile.at(x % 255, y % 255))) << x << "," << y;
  for (int i = 0; i < 300; ++i) EXPECT_EQ(dst.at(0, i), (Bgr{128, 128, 128}));
}

// The one walk over the rows against the plain steps: a copy, Soften, then
// the texture.
TEST_F(Finishing, MatchesACopySoftenedThenTextured) {
  run.store.paperTile = NoisePicture(256, 256, 8);
  // Sizes include an empty raster, single pixels, one-row and one-column strips and a larger
  // photo, each with every soften and texture combination.
  for (const Raster& in : {Raster(0, 3), NoisePicture(1, 1), NoisePicture(1, 6), NoisePicture(6, 1),
                           NoisePicture(2, 2), NoisePicture(2, 5), NoisePicture(5, 2), NoisePicture(3, 3),
                           NoisePicture(4, 7), test::GardenPhoto(301, 260)})
    for (bool soften : {false, true})
      for (bool texture : {false, true}) {
        run.settings.SoftenEdges = soften;
        run.settings.Texture = texture;
        Raster plain = in;
        if (soften) Soften(plain);
        if (texture) LayPaperTexture(plain, run.store.paperTile, run.settings.textureStrength());
        Raster dst(7, 7);
        ApplyFinishing(in, dst, run.ctx);
        EXPECT_EQ(dst, plain) << in.width() << "x" << in.height() << " " << soften << texture;
      }
}

TEST_F(Finishing, SourceAndDestinationMayBeOneRaster) {
  run.store.paperTile = NoisePicture(256, 256, 8);
  const Raster apart = finish(true, true);
  Raster same = src;
  // Finishing in place must give the same result as finishing into a separate raster.
  ApplyFinishing(same, same, run.ctx);
  EXPECT_EQ(same, apart);
}

TEST_F(Finishing, ATileOfOneRowOrColumnDividesByZero) {
  run.settings.Texture = true;
  // A tile one pixel wide or high, or empty, makes a textured call raise PlatformError.
  for (Raster tile : {Raster(1, 256), Raster(256, 1), Raster(0, 0)}) {
    run.store.paperTile = tile;
    Raster dst;
    EXPECT_THROW(ApplyFinishing(src, dst, run.ctx), PlatformError) << tile.width() << "x" << tile.height();
    // A single-row picture has only row 0, which is never textured, so it finishes without raising
    // and stays unchanged.
    ApplyFinishing(Uniform(30, 1, 9), dst, run.ctx);  // no textured pixel, no division
    EXPECT_EQ(dst, Uniform(30, 1, 9));
  }
}

}  // namespace
}  // namespace ol
