// The soften and texture options that some effect routines apply
// themselves, with strengths and tile periods of their own.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "effects/sketch/colour_ink_pass.h"
#include "effects/sketch/pencil_sketch.h"
#include "effects/sketch/pencil_sketch5.h"
#include "effects/sketch/texture_pencil_sketch.h"
#include "raster/soften_sharpen.h"
#include "raster/window_tone.h"
#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// Every tile pixel different from its neighbours in every channel.
Raster PatternTile() {
  // Each channel is its own linear mix of x and y, taken mod 256. For example, pixel (1, 0) is {7,
  // 11, 105}. A wrong tile offset or period therefore changes the expected bytes.
  Raster tile(256, 256);
  for (int y = 0; y < 256; ++y)
    for (int x = 0; x < 256; ++x)
      tile.at(x, y) = Bgr{std::uint8_t((x * 7 + y * 13) % 256), std::uint8_t((x * 11 + y * 3) % 256),
                          std::uint8_t((x * 5 + y * 17 + 100) % 256)};
  return tile;
}

// One textured effect. `code` and `params` select the effect and its sliders. `render` adapts the
// routine to a const source. `strengths[i]` is the offset laid at TextureStrengthItem i, and
// `tileLessOne` shortens the tile period from 256 to 255.
struct TexturedEffect {
  const char* name;
  int code;
  std::array<int, 5> params;
  void (*render)(const Raster& src, Raster& dst, RunContext& ctx);
  std::array<int, 3> strengths;  // light, normal, strong
  int tileLessOne;               // 1 when the tile repeats every size - 1
};

const TexturedEffect kTextured[] = {
    {"Pencil sketch 4", 23, {20, 100, 20, 128, 0},
     [](const Raster& s, Raster& d, RunContext& c) {
       // The routine takes its source as non-const, so each of the four renders of the shared
       // `src` works on a fresh copy.
       Raster copy = s;
       TexturePencilSketch(copy, d, c);
     },
     {128, 200, 400}, 0},
    {"Pencil sketch 5", 24, {50, 150, 25, 128, 0},
     [](const Raster& s, Raster& d, RunContext& c) {
       // The generator is reseeded before every render, so the plain render and each textured one
       // draw the same random values. Their only difference is then the paper.
       c.rng().seed = 7;
       PencilSketch5(s, d, c);
     },
     {128, 200, 400}, 0},
    {"Pencil sketch 1", 0, {25, 100, 80, 160, 25}, [](const Raster& s, Raster& d, RunContext& c) { PencilSketch(s, d, c); },
     {64, 128, 256}, 0},
    {"Colour ink pass", 18, {100, 100, 1, 127, 100},
     [](const Raster& s, Raster& d, RunContext& c) {
       Raster copy = s;
       ColourInkPass(copy, d, c);
     },
     {64, 128, 256}, 1},
};

// A plain render is made first, then one textured render at each of the three strengths. Every
// pixel except row 0 and column 0 must equal the plain pixel plus s, less the tile channel times k
// / 10, clamped to 0..255. For example, at s = 200, k = 15, so a tile channel of 100 gives plain +
// 200 - 150 = plain + 50.
TEST(EffectFinishing, EachRoutineLaysThePaperAtItsOwnStrengthsAndPeriod) {
  const Raster src = test::MakeTestPicture(300, 24);  // wide enough to see the period
  for (const TexturedEffect& e : kTextured) {
    test::TestRun run;
    run.store.paperTile = PatternTile();
    test::UseEffect(run.settings, e.code, e.params);
    Raster plain, textured;
    e.render(src, plain, run.ctx);
    run.settings.Texture = true;
    for (int item = 0; item < 3; ++item) {
      run.settings.TextureStrengthItem = item;
      e.render(src, textured, run.ctx);
      ASSERT_EQ(textured.width(), plain.width()) << e.name;
      // k is s × 10 / 128 in integers: 64 gives 5, 128 gives 10 and 400 gives 31. The period is
      // 255 for the colour ink pass, so there column 255 reads tile column 0.
      const int s = e.strengths[item], k = s * 10 / 128, period = 256 - e.tileLessOne;
      int wrong = 0;
      for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x) {
          Bgr want = plain.at(x, y);
          // Row 0 and column 0 keep the plain render's bytes.
          if (x > 0 && y > 0) {
            const Bgr t = run.store.paperTile.at(x % period, y % period);
            auto lay = [&](int c, int tc) { return std::uint8_t(std::clamp(c + s - tc * k / 10, 0, 255)); };
            want = Bgr{lay(want.b, t.b), lay(want.g, t.g), lay(want.r, t.r)};
          }
          wrong += textured.at(x, y) != want;
        }
      EXPECT_EQ(wrong, 0) << e.name << " at strength " << s;
    }
  }
}

// Pixels of grey 1 or 254 and more: (2 c + the 8 neighbours) div 10, the
// neighbours above and to the left already softened.
void SoftenExtremesModel(Raster& r) {
  // Only the green channel enters the sum, and the result is written back as grey. A pixel of 1
  // whose neighbours are all 1 gives (2 + 8) / 10 = 1, so it is unchanged. Border rows and columns
  // are never touched.
  for (int y = 1; y < r.height() - 1; ++y)
    for (int x = 1; x < r.width() - 1; ++x) {
      const Bgr p = r.at(x, y);
      const int grey = (p.b + p.g + p.r) / 3;
      // Pixels whose grey is 2 through 253 keep their colour.
      if (grey != 1 && grey < 254) continue;
      int sum = 2 * p.g;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          if (dx || dy) sum += r.at(x + dx, y + dy).g;
      const std::uint8_t v = std::uint8_t(sum / 10);
      r.at(x, y) = Bgr{v, v, v};
    }
}

TEST(EffectFinishing, PencilSketch1SoftensOnlyTheExtremeGreysBeforeSharpening) {
  // p1 = 0: every pixel an edge, its left neighbour 2 - 2 x 128 + 255 = 1;
  // the last two rows and columns stay white.
  const int w = 40, h = 30;
  Raster drawn = test::Uniform(w, h, 255);
  for (int y = 0; y < h - 2; ++y)
    for (int x = 0; x < w - 2; ++x) drawn.at(x, y) = Bgr{1, 1, 1};
  // For each setting, the expected picture is what the sketch draws on a uniform grey 2 source,
  // softened only when SoftenEdges is on, then sharpened, then contrast-raised by 25. The byte
  // comparison pins that order of steps.
  for (bool soften : {false, true}) {
    test::TestRun run;
    test::UseEffect(run.settings, 0, {0, 128, 0, 127, 0});
    run.settings.SoftenEdges = soften;
    Raster dst, want = drawn;
    PencilSketch(test::Uniform(w, h, 2), dst, run.ctx);
    if (soften) SoftenExtremesModel(want);
    Sharpen(want);
    IncreaseContrast(want, 25, run.ctx);
    EXPECT_EQ(dst, want) << "soften " << soften;
  }
}

}  // namespace
}  // namespace ol
