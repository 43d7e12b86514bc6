/*
 * Tests the general rotation RotateImageWithProgress, the size rule RotatedSize and the quarter
 * turns. The rotated result is RotatedSize's bounds less two pixels each way. RotateByFormula
 * recomputes it pixel by pixel in extended precision, and ExpectFormulaBytes compares byte for
 * byte on one and eight OpenMP threads, with the global vectorRotateRows switch on and off. Other
 * tests cover white corners, the centre pixel, the progress log and a stop requested through the
 * message pump.
 */
#include "raster/rotate.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "raster/quarter_turn.h"
#include "raster/rotate_rows.h"
#include "tests/raster/photo_fixture.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using test::RecordingDisplay;

// The expected sizes fit rounding each side's two projections separately, halves to even. For
// example, 10 by 7 at 30 degrees gives round(8.66) + round(3.5) = 9 + 4 = 13 wide and round(5) +
// round(6.06) = 5 + 6 = 11 high.
TEST(Rotate, RotatedSizes) {
  struct Case {
    int w, h, angle, nw, nh;
  };
  // At 30 and 60 degrees the sine or cosine is exactly one half: odd sides
  // tie and round to even.
  for (Case c : {Case{100, 100, 40, 141, 141}, Case{10, 5, 30, 11, 9}, Case{10, 7, 30, 13, 11},
                 Case{5, 10, 60, 11, 9}, Case{7, 10, 60, 13, 11}, Case{10, 5, -30, 11, 9}, Case{640, 480, 0, 640, 480},
                 Case{640, 480, 90, 480, 640}, Case{640, 480, 180, 640, 480}, Case{1, 1, 45, 2, 2}}) {
    RotatedBounds b = RotatedSize(c.w, c.h, c.angle);
    EXPECT_EQ(b.width, c.nw) << c.w << "x" << c.h << " by " << c.angle;
    EXPECT_EQ(b.height, c.nh) << c.w << "x" << c.h << " by " << c.angle;
  }
}

// At 0 degrees the bounds equal the source, 31 by 17, so the two-pixel trim leaves 29 by 15 and
// every kept pixel stays where it was.
TEST(Rotate, ZeroDegreesDropsTheLastTwoColumnsAndRows) {
  test::TestRun run;
  Raster src = test::MakeTestPicture(31, 17), dst;
  RotateImageWithProgress(src, dst, 0, run.ctx);
  ASSERT_EQ(dst.width(), 29);
  ASSERT_EQ(dst.height(), 15);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 29; ++x) ASSERT_EQ(dst.at(x, y), src.at(x, y)) << x << "," << y;
}

// The plain extended-precision formula, pixel by pixel.
Raster RotateByFormula(const Raster& src, int angle) {
  // The angle is negated and turned to radians in long double. Sine and cosine are kept as
  // doubles, and the products below are taken in long double again before rounding.
  const long double t = -angle * 3.14159265358979323846264338327950288L / 180.0L;
  const double s = sinl(t), c = cosl(t);
  const int w = src.width(), h = src.height();
  RotatedBounds b = RotatedSize(w, h, angle);
  Raster dst(std::max(0, b.width - 2), std::max(0, b.height - 2));
  for (int y = 0; y < dst.height(); ++y) {
    // Offsets are doubled so pixel centres stay whole odd numbers: a is twice the row's distance
    // from the source centre, after removing half the growth of the bounds, plus one.
    const int a = 2 * (y - (b.height - h) / 2 - h / 2) + 1;
    for (int x = 0; x < dst.width(); ++x) {
      const int e = 2 * (x - (b.width - w) / 2 - w / 2) + 1;
      const int g = int(llrintl((long double)c * e - (long double)s * a));
      const int k = int(llrintl((long double)s * e + (long double)c * a));
      // Halving back at 0 degrees with w = 31: x = 0 gives e = g = -29 and sx = 15 + (-30)/2 = 0,
      // while x = 28 gives sx = 28, so the trim drops the last two columns.
      const int sx = w / 2 + (g - 1) / 2, sy = h / 2 + (k - 1) / 2;
      // Points that land outside the source become white.
      dst.at(x, y) = sx >= 0 && sx < w && sy >= 0 && sy < h ? src.at(sx, sy) : kWhite;
    }
  }
  return dst;
}

// Runs one rotation with the given thread count and vector switch, then restores the old thread
// count and sets vectorRotateRows back to true.
Raster RotatedWithThreads(int threads, bool vector, const Raster& src, int angle) {
  test::TestRun run;
  const int before = omp_get_max_threads();
  omp_set_num_threads(threads);
  vectorRotateRows = vector;
  Raster dst;
  RotateImageWithProgress(src, dst, angle, run.ctx);
  vectorRotateRows = true;
  omp_set_num_threads(before);
  return dst;
}

void ExpectFormulaBytes(const Raster& src, int angle) {
  const Raster expected = RotateByFormula(src, angle);
  for (bool vector : {true, false})
    for (int threads : {1, 8})
      EXPECT_EQ(RotatedWithThreads(threads, vector, src, angle), expected)
          << src.width() << "x" << src.height() << " by " << angle << ", " << threads << " threads, vector "
          << vector;
}

// Tiles narrower than a vector, thin pictures, a picture past the
// threading size, and angles whose sine or cosine is exactly a half. At 180
// degrees and beyond the source's last pixel is copied by the vector loop.
TEST(Rotate, MatchesTheExtendedPrecisionFormula) {
  struct Case {
    int w, h;
  };
  // Six shapes with fifteen angles each; every pair makes four runs against the formula.
  for (Case c : {Case{203, 151}, Case{3, 3}, Case{1, 40}, Case{40, 1}, Case{257, 5}, Case{600, 450}})
    for (int angle : {30, 60, -60, 45, 7, 90, 150, 180, 210, 300, -1, -40, 0, -90, 270})
      ExpectFormulaBytes(test::MakeTestPicture(c.w, c.h), angle);
}

TEST(Rotate, MatchesTheExtendedPrecisionFormulaOnAPhoto) {
  const Raster photo = test::GardenPhoto(900, 640);
  for (int angle : {40, -40, 30, 17, 180}) ExpectFormulaBytes(photo, angle);
}

// A quarter turn through the general rotation is the clockwise quarter turn,
// trimmed by 2 pixels.
TEST(Rotate, NinetyDegreesIsAClockwiseQuarterTurn) {
  // The 90-degree general result, h - 2 by w - 2, must equal the top-left of Rotate90Into's
  // clockwise turn, so the trimmed pixels are that turn's last two columns and rows.
  test::TestRun run;
  for (auto [w, h] : {std::pair{40, 24}, std::pair{24, 40}, std::pair{8, 8}}) {
    Raster src = test::MakeTestPicture(w, h), turned, quarter;
    RotateImageWithProgress(src, turned, 90, run.ctx);
    Rotate90Into(1, src, quarter);
    ASSERT_EQ(turned.width(), h - 2);
    ASSERT_EQ(turned.height(), w - 2);
    for (int y = 0; y < turned.height(); ++y)
      for (int x = 0; x < turned.width(); ++x) ASSERT_EQ(turned.at(x, y), quarter.at(x, y)) << w << "x" << h;
  }
}

TEST(Rotate, FortyDegreesLeavesTheCornersWhite) {
  test::TestRun run;
  Raster src = test::MakeTestPicture(100, 100), dst;
  RotateImageWithProgress(src, dst, 40, run.ctx);
  // 100 by 100 at 40 degrees has bounds 141 by 141, trimmed to 139; the four corners fall outside
  // the turned square and stay white.
  ASSERT_EQ(dst.width(), 139);
  ASSERT_EQ(dst.height(), 139);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{138, 0}, std::pair{0, 138}, std::pair{138, 138}})
    EXPECT_EQ(dst.at(x, y), kWhite);
  EXPECT_EQ(dst.at(70, 70), src.at(50, 50));  // the centre stays the centre
}

// Every shape gives the trimmed bounds (never a negative size) and a centre
// pixel taken from the source.
TEST(Rotate, EveryShape) {
  test::TestRun run;
  Raster mark(1, 1);
  mark.at(0, 0) = Bgr{1, 2, 3};
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 9}, std::pair{9, 1}, std::pair{2, 2}, std::pair{5, 3},
                      std::pair{33, 17}, std::pair{801, 599}})
    for (int angle : {0, 1, 30, 45, 60, 90, 135, 180, -30, -90, 270, 359}) {
      // The destination starts 3 by 3, so the size checks also show it gets resized; a 1 by 1 at 0
      // degrees has bounds 1 and ends 0 by 0.
      Raster src = test::MakeTestPicture(w, h), dst(3, 3);
      RotateImageWithProgress(src, dst, angle, run.ctx);
      RotatedBounds b = RotatedSize(w, h, angle);
      ASSERT_EQ(dst.width(), std::max(0, b.width - 2)) << w << "x" << h << " by " << angle;
      ASSERT_EQ(dst.height(), std::max(0, b.height - 2)) << w << "x" << h << " by " << angle;
      // Only for pictures at least 5 each way: the centre must match one of the 25 source pixels
      // within 2 of the source centre.
      if (w >= 5 && h >= 5) {
        Bgr centre = dst.at(dst.width() / 2, dst.height() / 2);
        bool fromSource = false;
        for (int y = h / 2 - 2; y <= h / 2 + 2; ++y)
          for (int x = w / 2 - 2; x <= w / 2 + 2; ++x) fromSource = fromSource || src.at(x, y) == centre;
        EXPECT_TRUE(fromSource) << w << "x" << h << " by " << angle;
      }
    }
}

TEST(Rotate, ProgressPassesAndTheOneRowResult) {
  struct Case {
    int angle;
    const char* starts;
  };
  // With Processing set, the display log must begin with the text given for each angle.
  for (Case c : {Case{30, "begin 0 "}, Case{0, "66 "}, Case{-30, "66 "}}) {
    test::TestRun run;
    RecordingDisplay d;
    run.channel.setDisplay(&d);
    run.flags.Processing = true;
    Raster src = test::MakeTestPicture(20, 20), dst;
    RotateImageWithProgress(src, dst, c.angle, run.ctx);
    EXPECT_EQ(d.log.rfind(c.starts, 0), 0u) << c.angle << ": " << d.log;
  }
  test::TestRun run;
  run.flags.Processing = true;
  Raster src = test::MakeTestPicture(3, 3), dst;
  RotateImageWithProgress(src, dst, 0, run.ctx);  // one row: a progress total of 0
  EXPECT_EQ(dst.width(), 1);
  EXPECT_EQ(dst.at(0, 0), src.at(0, 0));
}

// The abort seen after the pump at row 20 leaves rows 0..20 as the resized
// destination held them.
TEST(Rotate, AbortLeavesTheRowsNotReached) {
  test::TestRun run;
  int pumps = 0;
  // The hook asks for an abort on the first pump only, since ++pumps == 1 holds just once.
  run.ctx.pumpMessages = [&] { run.flags.AbortRequested = ++pumps == 1; };
  Raster src = test::MakeTestPicture(30, 30), dst(28, 28);
  dst.fill(kBlack);
  RotateImageWithProgress(src, dst, 0, run.ctx);
  EXPECT_EQ(pumps, 1);
  // Rows up to 20 keep the black fill; rows 21 to 27 carry the source, since 0 degrees copies
  // unshifted.
  for (int y = 0; y < 28; ++y) EXPECT_EQ(dst.at(5, y), y <= 20 ? kBlack : src.at(5, y)) << y;
  run.flags.AbortRequested = false;
  run.ctx.preview = true;  // the preview does not pump
  RotateImageWithProgress(src, dst, 0, run.ctx);
  EXPECT_EQ(pumps, 1);
  EXPECT_EQ(dst.at(5, 0), src.at(5, 0));
}

// Rotate90Into with dir 1 turns clockwise and dir 0 turns back, so the pair is the identity.
// Rotate90InPlace takes degrees, and 90 then 270, or four turns of -90, also return to the source.
TEST(QuarterTurn, TurnsComposeToTheIdentity) {
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 7}, std::pair{7, 1}, std::pair{5, 3}, std::pair{640, 480}}) {
    const Raster src = test::MakeTestPicture(w, h);
    Raster a, b;
    Rotate90Into(1, src, a);
    ASSERT_EQ(a.width(), h);
    ASSERT_EQ(a.height(), w);
    EXPECT_EQ(a.at(h - 1, 0), src.at(0, 0));  // clockwise: the top-left goes to the top-right
    Rotate90Into(0, a, b);
    EXPECT_EQ(b, src);
    Raster c = src;
    Rotate90InPlace(c, 90);
    EXPECT_EQ(c, a);
    Rotate90InPlace(c, 270);
    EXPECT_EQ(c, src);
    for (int i = 0; i < 4; ++i) Rotate90InPlace(c, -90);
    EXPECT_EQ(c, src);
    Rotate90Into(2, src, b);  // any dir >= 1 is clockwise
    EXPECT_EQ(b, a);
  }
}

}  // namespace
}  // namespace ol
