#include "effects/paint/vivify_photo.h"

#include <gtest/gtest.h>

#include "tests/effects/paint_fixtures.h"

namespace ol {
namespace {

// p3 = 50 keeps the saturation and p5 = 0 the contrast, so only the
// contour pass shows.
Raster Vivify(test::TestRun& run, const Raster& picture, int p1, int p2, int p4) {
  test::UseEffect(run.settings, 12, {p1, p2, 50, p4, 0});
  Raster src = picture, dst;
  VivifyPhoto(src, dst, run.ctx);
  return dst;
}

TEST(VivifyPhoto, FlatAreasTakeTheBrightnessOffset) {
  test::TestRun run;
  Raster picture(9, 7);
  picture.fill(Bgr{100, 150, 250});
  EXPECT_EQ(Vivify(run, picture, 40, 135, 127), picture);
  const Raster lighter = Vivify(run, picture, 40, 135, 147);
  EXPECT_EQ(lighter.at(3, 3), (Bgr{120, 170, 255}));
  EXPECT_EQ(lighter.at(8, 6), (Bgr{120, 170, 255})) << "last row and column: the flat rule";
}

TEST(VivifyPhoto, ContoursDarkenByTheWeightedGradient) {
  test::TestRun run;
  Raster picture(4, 3);
  picture.fill(kWhite);
  picture.at(1, 1) = Bgr{60, 60, 60};
  const Raster out = Vivify(run, picture, 0, 0, 127);  // p1 = 0: every pixel a contour
  // (1,1): e = 6 x 195, g = 292, q = (256 - 60) x 292 div 256 = 223.
  EXPECT_EQ(out.at(1, 1), (Bgr{60 * 32 / 255, 60 * 32 / 255, 60 * 32 / 255}));
  // (0,1): e = 3 x 195, g = 146, q = 1 x 146 div 256 = 0: keeps white.
  EXPECT_EQ(out.at(0, 1), kWhite);
  EXPECT_EQ(out.at(3, 1), kWhite) << "last column keeps the source with p4 = 127";
  EXPECT_EQ(out.at(1, 2), kWhite) << "last row keeps the source";
  // p2 = 255 divides by 1: q is far above 255 and the contour turns black.
  EXPECT_EQ(Vivify(run, picture, 0, 255, 127).at(1, 1), kBlack);
}

TEST(VivifyPhoto, OnePixelPicturesGetTheFlatRuleOnly) {
  test::TestRun run;
  for (const Raster& picture : {test::MakeTestPicture(1, 12), test::MakeTestPicture(12, 1)}) {
    const Raster out = Vivify(run, picture, 255, 255, 137);
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        EXPECT_EQ(out.at(x, y).g, std::min(255, picture.at(x, y).g + 10));
  }
}

TEST(VivifyPhoto, PaintsOnlyWhileBusyOutsideBrushModeAndClearsTheBusyFlag) {
  struct Case {
    bool busy, brush;
    int paints;
  };
  for (Case c : {Case{true, false, 2}, Case{false, false, 0}, Case{true, true, 0}}) {
    test::TestRun run;
    int paints = 0;
    run.ctx.paintPartial = [&](const Raster&) { ++paints; };
    run.flags.Processing = c.busy;
    run.flags.ManualBrushMode = c.brush;
    Vivify(run, test::MakeTestPicture(30, 20), 40, 135, 140);
    EXPECT_EQ(paints, c.paints);
    EXPECT_FALSE(run.flags.Processing);
  }
}

}  // namespace
}  // namespace ol
