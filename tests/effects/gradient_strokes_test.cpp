/*
 * Pins the gradient-stroke sketch and its helpers to exact values. AngleTable's angles, cosines
 * and sines are checked against the atanl formula over gradients of -255..255. FloorOfMultiple's
 * float shortcut is checked against flooring the extended product. The StrokeCanvas stroke rule is
 * checked on small canvases. DrawGradientStrokes is compared against a plain per-pixel model built
 * from LuminanceWindow, Sobel, IsEdge, GradientStrokeInk and test::PlainStroke, on one thread and
 * on eight. Further tests fix worked ink values, tiny pictures, and how a full render's progress
 * and texture differ from an aborted one.
 */
#include "effects/sketch/gradient_strokes.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <utility>

#include "effects/sketch/angle_table.h"
#include "raster/row_loops.h"
#include "tests/effects/sketch_fixtures.h"
#include "tests/raster/photo_fixture.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// Builds a picture that is black wherever `dark` is true and white elsewhere.
Raster Picture(int w, int h, bool (*dark)(int x, int y)) {
  Raster r(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) r.at(x, y) = dark(x, y) ? kBlack : kWhite;
  return r;
}

bool IsWhite(const Raster& r, int x, int y) { return r.at(x, y) == kWhite; }

TEST(AngleTable, UsesTheExactConstants) {
  const AngleTable& t = AngleTable::instance();
  // When gx is 0 the angle is 3.14159 whatever gy is. Otherwise it is atan(gy / gx) + 1.5707, so
  // (1, 0) and (-1, 0) both give 1.5707.
  EXPECT_EQ(t.at(0, 0), 3.14159);
  EXPECT_EQ(t.at(0, -255), 3.14159);
  EXPECT_EQ(t.at(1, 0), 1.5707);
  EXPECT_EQ(t.at(-1, 0), 1.5707);
  EXPECT_EQ(t.at(1, 1), static_cast<double>(atanl(1.0L) + 1.5707L));
  EXPECT_LT(t.at(255, 255), 3.14159);
  EXPECT_GT(t.at(255, -255), -0.0001);
}

// Every entry, its cosine and its sine as the formula gives them directly.
TEST(AngleTable, EveryEntryAsTheFormula) {
  const AngleTable& t = AngleTable::instance();
  for (int gx = -255; gx <= 255; ++gx)
    for (int gy = -255; gy <= 255; ++gy) {
      const double a =
          gx == 0 ? 3.14159 : static_cast<double>(atanl(static_cast<long double>(gy) / gx) + 1.5707L);
      // ASSERT stops at the first mismatch, instead of reporting across all 511 × 511 entries.
      ASSERT_EQ(t.at(gx, gy), a) << gx << "," << gy;
      ASSERT_EQ(t.cosAt(gx, gy), cosl(a)) << gx << "," << gy;
      ASSERT_EQ(t.sinAt(gx, gy), sinl(a)) << gx << "," << gy;
    }
}

// The float shortcut against the extended product, for the cosine and sine
// of every table entry and of angles between the table's (the colour
// gradients' arc tangents), over the longest strokes; k = 0 is left to the
// callers.
TEST(FloorOfMultiple, FloorsAsTheExtendedProduct) {
  auto check = [](long double exact) {
    const float near = static_cast<float>(exact);
    for (int k = 1; k <= 127; ++k)
      ASSERT_EQ(FloorOfMultiple(near, exact, k), FloorToInt(exact * k)) << exact << " k " << k;
  };
  const AngleTable& t = AngleTable::instance();
  // gx only needs 0..255. The entry depends on gy / gx alone, so (-gx, gy) gives the same angle as
  // (gx, -gy), which the gy range already covers.
  for (int gx = 0; gx <= 255; ++gx)
    for (int gy = -255; gy <= 255; ++gy) check(t.cosAt(gx, gy)), check(t.sinAt(gx, gy));
  for (int gx = -1020; gx <= 1020; gx += 7)
    for (int gy = -1020; gy <= 1020; gy += 13) {
      const double a = static_cast<double>(atan2l(gx, gy) + 1.5707L);
      check(sinl(a)), check(cosl(a));
    }
  // Exact integers, halves and quarters, and 1/3, whose float differs from the extended value.
  for (long double exact : {0.0L, 1.0L, -1.0L, 0.5L, -0.25L, 1.0L / 3}) check(exact);
}

TEST(StrokeRule, EdgePixelTakesTheFirstStepTwiceAndLastRowColumnStayClean) {
  Raster r(8, 8);
  StrokeCanvas canvas(r);
  // Horizontal: dx = Floor(cos(3.14159) k) = -k, dy = Floor(sin(3.14159) k) = 0.
  const long double horizontal[2] = {cosl(3.14159L), sinl(3.14159L)};
  const float nearHorizontal[2] = {float(horizontal[0]), float(horizontal[1])};
  // Ten steps of ink 27 - k start at (3, 3). The pixel itself takes step 0 twice: 255 - 54. Step 1
  // reaches one column on each side, losing 26, and step 3 reaches column 0, losing 24.
  canvas.stroke(3, 3, nearHorizontal, horizontal, 10, [](int k) { return 27 - k; });
  EXPECT_EQ(r.at(3, 3).g, 255 - 54);
  EXPECT_EQ(r.at(4, 3).g, 255 - 26);
  EXPECT_EQ(r.at(2, 3).g, 255 - 26);
  EXPECT_EQ(r.at(0, 3).g, 255 - 24);  // column 0 takes ink
  EXPECT_TRUE(IsWhite(r, 7, 3));      // the last column never does
  EXPECT_TRUE(IsWhite(r, 3, 2));
  Raster flat(4, 4);
  const long double across[2] = {1.0L, 0.0L};
  const float nearAcross[2] = {1.0f, 0.0f};
  // A stroke starting on the last row and column of a 4 x 4 canvas lays no ink, not even at step
  // 0.
  StrokeCanvas(flat).stroke(3, 3, nearAcross, across, 5, [](int) { return 40; });
  EXPECT_TRUE(IsWhite(flat, 3, 3));
}

// `inked` permits ink but does not require it. Pixels outside it must be white.
struct EdgeCase {
  const char* name;
  bool (*dark)(int, int);
  bool (*inked)(int x, int y);  // where strokes may land; elsewhere white
};

// Uses threshold 0, strength 180 and length 20. Any case whose permitted area covers (5, 5) or (6,
// 5) must lay some ink. Pixel (11, 5), in the last column, stays white in every case.
TEST(DrawGradientStrokes, StrokesFollowTheEdges) {
  test::TestRun run;
  run.ctx.preview = true;
  const EdgeCase cases[] = {
      {"flat", [](int, int) { return false; }, [](int, int) { return false; }},
      {"vertical step", [](int x, int) { return x < 6; },
       [](int x, int y) { return (x == 5 || x == 6) && y < 11; }},
      {"horizontal step", [](int, int y) { return y >= 6; }, [](int, int y) { return y == 5 || y == 6; }},
      {"diagonal", [](int x, int y) { return x > y; }, [](int, int) { return false; }},
  };
  for (const EdgeCase& c : cases) {
    Raster src = Picture(12, 12, c.dark), dst;
    DrawGradientStrokes(src, dst, 0, 180, 20, run.ctx);
    int inked = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        if (!c.inked(x, y)) {
          EXPECT_TRUE(IsWhite(dst, x, y)) << c.name << " at " << x << "," << y;
        }
        inked += !IsWhite(dst, x, y);
      }
    if (c.inked(5, 5) || c.inked(6, 5)) {
      EXPECT_GT(inked, 0) << c.name;
    }
    EXPECT_TRUE(IsWhite(dst, 11, 5)) << c.name;
  }
}

// The strokes pixel by pixel as the text reads, each looked up as it is met.
Raster PlainGradientStrokes(const Raster& src, int threshold, int strength, int length) {
  // Only interior pixels are visited, rows 1..h-2 and columns 1..w-2, so a picture 2 pixels wide
  // or high gets no strokes. Each edge pixel strokes with the table's cosine and sine, losing base
  // - k at step k.
  Raster dst(src.width(), src.height());
  StrokeCanvas canvas(dst);
  const AngleTable& angles = AngleTable::instance();
  LuminanceWindow rows(src);
  for (int y = 1; y <= src.height() - 2; ++y) {
    rows.moveTo(y);
    for (int x = 1; x <= src.width() - 2; ++x) {
      const Gradient g = Sobel(rows, x);
      if (!IsEdge(g, threshold)) continue;
      const StrokeInk ink = GradientStrokeInk(g.m, strength, length);
      test::PlainStroke(canvas, x, y, angles.cosAt(g.gx, g.gy), angles.sinAt(g.gx, g.gy), ink.steps,
                        [base = ink.base](int k) { return base - k; });
    }
  }
  return dst;
}

// On one thread and on several, each laying the columns of its share, with
// strokes long enough to cross several shares.
TEST(DrawGradientStrokes, SameBytesAsThePlainStrokes) {
  test::TestRun run;
  run.ctx.preview = true;
  const Raster pictures[] = {test::GardenPhoto(300, 200),   test::GardenPhoto(161, 97),
                             test::NoisePicture(37, 23, 7), test::MakeTestPicture(3, 40),
                             test::MakeTestPicture(41, 3),  test::MakeTestPicture(2, 9),
                             test::MakeTestPicture(9, 2),   test::Uniform(9, 8, 90)};
  struct Strokes {
    int threshold, strength, length;
  };
  // threadedPixels is set to 1 for this test. It is restored at the end with the OpenMP thread
  // count, so later tests start from their usual values.
  const std::int64_t threaded = std::exchange(threadedPixels, 1);
  const int before = omp_get_max_threads();
  // The second setting, threshold 0 and length 60, makes every interior pixel stroke, with strokes
  // long enough to cross thread shares.
  for (const Strokes s : {Strokes{15, 185, 20}, Strokes{0, 250, 60}})
    for (const Raster& src : pictures) {
      const Raster plain = PlainGradientStrokes(src, s.threshold, s.strength, s.length);
      for (int threads : {1, 8}) {
        omp_set_num_threads(threads);
        Raster dst;
        DrawGradientStrokes(src, dst, s.threshold, s.strength, s.length, run.ctx);
        EXPECT_EQ(dst, plain) << src.width() << "x" << src.height() << " length " << s.length << " on "
                              << threads << " threads";
      }
    }
  omp_set_num_threads(before);
  threadedPixels = threaded;
}

TEST(DrawGradientStrokes, TinyPicturesStayWhite) {
  test::TestRun run;
  // None of these pictures has an interior pixel, so even an all-black source gives all-white
  // output at the source's size.
  for (auto [w, h] : {std::pair{2, 9}, {9, 2}, {1, 1}}) {
    Raster src(w, h), dst;
    src.fill(kBlack);
    DrawGradientStrokes(src, dst, 0, 180, 20, run.ctx);
    EXPECT_EQ(dst.width(), w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) EXPECT_TRUE(IsWhite(dst, x, y));
  }
}

TEST(GradientStrokeInk, WorkedValues) {
  struct Case {
    int m, strength, steps, base;
  };
  const Case cases[] = {
      {100, 180, 10, 27},  // steps 0..10 lose 27 down to 17
      {4, 180, 0, 7},      // the weakest edge at threshold 4
      {100, 181, 10, 27},  // (150 - 181) div 4 = -7, not -8
      {100, 182, 10, 28}, {100, 150, 10, 20}, {100, 100, 10, 8},
  };
  for (const Case& c : cases) {
    // Every case uses length 20. Magnitude 100 gives 10 steps and magnitude 4 none. Base is 27 at
    // strength 180, 28 at 182, 20 at 150 and 8 at 100.
    const StrokeInk ink = GradientStrokeInk(c.m, c.strength, 20);
    EXPECT_EQ(ink.steps, c.steps) << c.m << " " << c.strength;
    EXPECT_EQ(ink.base, c.base) << c.m << " " << c.strength;
  }
}

// Grey 247 against white gives gx = -8 and magnitude 4, exactly the threshold. That means no
// steps, so each edge pixel takes step 0 twice: 255 - 2 × 7 = 241. Only the interior rows 1..8 of
// columns 5 and 6 are inked.
TEST(DrawGradientStrokes, TheWeakestEdgeLosesFourteenOnItselfAlone) {
  test::TestRun run;
  run.ctx.preview = true;
  Raster src(12, 10), dst;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) src.at(x, y) = x < 6 ? Bgr{247, 247, 247} : kWhite;  // gx = -8, m = 4
  DrawGradientStrokes(src, dst, 4, 180, 20, run.ctx);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      const bool edge = (x == 5 || x == 6) && y >= 1 && y <= 8;
      EXPECT_EQ(dst.at(x, y), (edge ? Bgr{241, 241, 241} : kWhite)) << x << "," << y;
    }
}

// A full render on a vertical step edge with the texture on; the paper
// tile darkens white paper.
struct FullStrokeRun {
  // The members are built in order: the run, the display, then the 20 x 60 picture that is black
  // left of column 10. The constructor then renders into `dst`.
  test::TestRun run;
  test::RecordingDisplay display;
  Raster src = Picture(20, 60, [](int x, int) { return x < 10; }), dst;
  explicit FullStrokeRun(bool abortAtFirstPump) {
    run.settings.Texture = true;
    run.store.paperTile.fill(Bgr{200, 200, 200});
    run.flags.Processing = true;
    run.channel.setDisplay(&display);
    run.ctx.progress(0, 99, 1, 2);  // the caller opens the display
    // The first pump requests an abort, so the aborted run stops at its first pump.
    if (abortAtFirstPump) run.ctx.pumpMessages = [this] { run.flags.AbortRequested = true; };
    DrawGradientStrokes(src, dst, 4, 180, 20, run.ctx);
  }
};

TEST(DrawGradientStrokes, AFullRenderIsPassOneOfTwoAndAnAbortSkipsTheFinishing) {
  FullStrokeRun whole(false);
  // Pixel (1, 50) lies away from the strokes on edge columns 9 and 10, so it shows the paper
  // texture on white alone.
  EXPECT_EQ(whole.dst.at(1, 50), (Bgr{219, 219, 219})) << "255 + 64 - 200 x 5 div 10";
  EXPECT_TRUE(whole.run.channel.running()) << "the caller's second pass ends the display";
  // The display was opened over 0..99 for two passes, so a finished first pass leaves the position
  // near the middle.
  EXPECT_GE(whole.run.channel.position(), 45);
  EXPECT_LE(whole.run.channel.position(), 50);
  EXPECT_EQ(whole.display.log.rfind("begin ", 0), 0u);

  FullStrokeRun aborted(true);
  EXPECT_EQ(aborted.dst.at(1, 50), kWhite) << "no texture after the abort";
  for (int y = 32; y < 60; ++y)  // beyond the reach (11 rows) of the strokes of rows 1..20
    for (int x = 0; x < 20; ++x) ASSERT_EQ(aborted.dst.at(x, y), kWhite) << x << "," << y;
  // Ink laid before the abort stays in the output.
  EXPECT_FALSE(IsWhite(aborted.dst, 9, 10));
}

}  // namespace
}  // namespace ol
