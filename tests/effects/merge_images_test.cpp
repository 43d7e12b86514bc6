/*
 * Checks MergeImages, which mixes a source picture into a drawing under the three parameters of
 * effect 13. The first test compares every pixel's blue and red bytes against a closed formula for
 * each parameter set, and checks that a merge clears the Processing flag. The second test shows
 * that pictures of different sizes leave the drawing and the flag untouched.
 */
#include "effects/paint/merge_images.h"

#include <gtest/gtest.h>

#include "tests/effects/paint_fixtures.h"

namespace ol {
namespace {

TEST(MergeImages, WorkedMixes) {
  const Raster src = test::MakeTestPicture(17, 11);
  Raster drawing(17, 11);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 17; ++x) drawing.at(x, y) = Bgr{std::uint8_t(x * 15), 200, std::uint8_t(255 - y * 20)};
  struct Case {
    int p1, p2, p3;
    std::function<int(int s, int d)> expected;
  };
  // Going by the formulas: p1 = 0 keeps the source, and p1 = 255 keeps the drawing. p2 = 255
  // multiplies the two, and p3 sets the divisor. At p3 = 100 with s = 110 and d = 200, 110 x 200
  // div 55 = 400 is clamped to 255.
  const Case cases[] = {
      {0, 0, 50, [](int s, int) { return s; }},
      {255, 0, 50, [](int, int d) { return d; }},
      {0, 255, 50, [](int s, int d) { return s * d / 255; }},
      {0, 255, 100, [](int s, int d) { return std::min(s * d / 55, 255); }},
      {100, 0, 0, [](int s, int d) { return 155 * s / 255 + 100 * d / 255; }},
  };
  for (const Case& c : cases) {
    test::TestRun run;
    test::UseEffect(run.settings, 13, {c.p1, c.p2, c.p3});
    run.flags.Processing = true;
    Raster out = drawing;
    MergeImages(src, out, run.ctx);
    EXPECT_FALSE(run.flags.Processing);
    for (int y = 0; y < 11; ++y)
      for (int x = 0; x < 17; ++x) {
        // Only the blue and red bytes are compared; green is left unchecked.
        ASSERT_EQ(out.at(x, y).b, c.expected(src.at(x, y).b, drawing.at(x, y).b)) << c.p1 << " " << c.p2;
        ASSERT_EQ(out.at(x, y).r, c.expected(src.at(x, y).r, drawing.at(x, y).r));
      }
  }
}

// The sizes differ by one row, so the merge returns before it writes or clears Processing.
TEST(MergeImages, DifferentSizesChangeNothing) {
  test::TestRun run;
  run.flags.Processing = true;
  const Raster drawing = test::MakeTestPicture(17, 12);
  Raster out = drawing;
  MergeImages(test::MakeTestPicture(17, 11), out, run.ctx);
  EXPECT_EQ(out, drawing);
  EXPECT_TRUE(run.flags.Processing);
}

}  // namespace
}  // namespace ol
