/*
 * Runs the vintage-photo effect through its settings as effect 19 and checks the exact colours it
 * makes. The cases cover worked mixes of its five parameters on a flat grey preview, the paper
 * texture staining by its red channel, the busy flag in both render modes, and the vignette that
 * only the full render adds. The Vintage and Grey helpers are shared by the cases, and flat inputs
 * keep each expected value one number that can be worked by hand.
 */
#include "effects/paint/vintage_photo.h"

#include <gtest/gtest.h>

#include "tests/effects/paint_fixtures.h"

namespace ol {
namespace {

// Selects effect 19 with the given five parameters before rendering, and renders from a copy so
// the same picture can be fed to several runs.
Raster Vintage(test::TestRun& run, const Raster& picture, std::initializer_list<int> params) {
  test::UseEffect(run.settings, 19, params);
  Raster src = picture, dst;
  VintagePhoto(src, dst, run.ctx);
  return dst;
}

Raster Grey(int w, int h, std::uint8_t v) {
  Raster r(w, h);
  r.fill(Bgr{v, v, v});
  return r;
}

TEST(VintagePhoto, WorkedMixesOnAFlatPreview) {
  struct Case {
    int p1, p2, p3, p4, p5;
    Bgr expected;
  };
  const Case cases[] = {
      {0, 0, 0, 255, 127, {100, 100, 100}},    // blurred source colours
      {0, 255, 0, 255, 127, {100, 100, 100}},  // centre weight 0: the mean of equal neighbours
      {255, 127, 0, 255, 127, {93, 120, 137}}, // pure sepia: (937, 1203, 1378) x 100 div 1000
      {255, 127, 0, 0, 150, {123, 123, 123}},  // p4 = 0: the grey plus the offset
      {255, 40, 0, 128, 127, {95, 109, 117}},  // tone x 128 div 255 + 127 x 100 div 255
  };
  for (const Case& c : cases) {
    test::TestRun run;
    run.ctx.preview = true;  // no vignette
    const Raster out = Vintage(run, Grey(12, 9, 100), {c.p1, c.p2, c.p3, c.p4, c.p5});
    // A flat input must give a flat output, so every pixel is compared with the one worked colour.
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 12; ++x) ASSERT_EQ(out.at(x, y), c.expected) << c.p1 << " " << c.p4 << " " << x;
  }
}

TEST(VintagePhoto, ThePaperStainsByItsRedChannel) {
  test::TestRun run;
  run.ctx.preview = true;
  const Raster out = Vintage(run, Grey(40, 30, 100), {0, 0, 100, 0, 127});  // the stained grey alone
  const Raster& paper = run.store.oldPaper();
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      // The paper wraps by width - 1 and height - 1. Worked: a paper red of 140 gives 100 + 50 x
      // 100 div 50 = 200, and a red of 90 gives 300, which is clamped to 255.
      const int t = paper.at(x % (paper.width() - 1), y % (paper.height() - 1)).r;
      ASSERT_EQ(out.at(x, y).g, std::clamp(100 + (190 - t) * 100 / 50, 0, 255));
    }
}

TEST(VintagePhoto, HoldsTheBusyFlagWhileItRunsInBothModes) {
  for (bool preview : {false, true}) {
    test::TestRun run;
    run.ctx.preview = preview;
    int busyPumps = 0, pumps = 0;
    // Counts every message pump, and how many of those pumps saw the Processing flag set.
    run.ctx.pumpMessages = [&] { ++pumps, busyPumps += run.flags.Processing; };
    run.flags.AbortRequested = true;  // never read
    const Raster out = Vintage(run, test::MakeTestPicture(20, 10), {255, 127, 50, 220, 140});
    EXPECT_EQ(pumps, 13 + 20) << "each blur repetition and each column";
    EXPECT_EQ(busyPumps, pumps);
    // The flag is down again after the call, in both modes.
    EXPECT_FALSE(run.flags.Processing);
    EXPECT_EQ(out.width(), 20);
  }
}

TEST(VintagePhoto, OnlyTheFullRenderHasTheVignette) {
  test::TestRun full, preview;
  preview.ctx.preview = true;
  const std::initializer_list<int> params{0, 0, 0, 255, 127};
  const Raster a = Vintage(full, Grey(60, 40, 200), params), b = Vintage(preview, Grey(60, 40, 200), params);
  EXPECT_EQ(b.at(0, 0).r, 200);
  EXPECT_LT(a.at(0, 0).r, 120);
  // (200 x 255) shr 8 = 199, and the truncating in-place blur carries one
  // level of the darker border all the way in.
  EXPECT_EQ(a.at(30, 20).r, 198);
}

TEST(AddVignette, WhiteMiddleDarkeningTowardTheCorners) {
  Raster r(101, 61);
  r.fill(kWhite);
  AddVignette(r);
  EXPECT_EQ(r.at(50, 30), (Bgr{254, 254, 254}));
  EXPECT_EQ(r.at(0, 30).r, 254) << "the inscribed ellipse is white";
  EXPECT_LT(r.at(0, 0).r, 140);
  int last = 255;
  for (int k = 0; k <= 30; ++k) {
    // Walks from the centre (k = 0) to the corner (k = 30), where k = 15 lands on (25, 15); along
    // the way each value may only stay the same or fall.
    const int v = r.at(50 - k * 50 / 30, 30 - k).r;
    EXPECT_LE(v, last) << k;
    last = v;
  }
  Raster tiny(1, 1);
  AddVignette(tiny);  // no rings: only the shift
  EXPECT_EQ(tiny.at(0, 0).r, 254);
}

}  // namespace
}  // namespace ol
