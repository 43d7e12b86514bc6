#include "effects/paint/emergence.h"

#include <gtest/gtest.h>

#include "effects/paint/shaded_triangles.h"
#include "tests/effects/paint_fixtures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct Effect {
  const char* name;
  void (*render)(Raster&, Raster&, RunContext&);
  int fixedSteps;
};
const Effect kEffects[] = {{"Emergence", RandomPolygons, 4000}, {"Emergence 2", ShadedTriangles, 5000}};

using test::SetParams;

bool AllBlack(const Raster& r) {
  for (int y = 0; y < r.height(); ++y)
    for (int x = 0; x < r.width(); ++x)
      if (r.at(x, y) != kBlack) return false;
  return true;
}

Raster Grey(int w, int h) {
  Raster r(w, h);
  r.fill(Bgr{128, 128, 128});
  return r;
}

TEST(Emergence, SameBytesWhateverTheGeneratorStateBefore) {
  const Raster picture = test::MakeTestPicture(90, 70);
  for (const Effect& e : kEffects) {
    auto render = [&](std::uint32_t seed) {
      test::TestRun run;
      SetParams(run.settings, {100, 10, 30, 25, 60});
      run.random.seed = seed;
      Raster src = picture, dst = picture;
      e.render(src, dst, run.ctx);
      EXPECT_EQ(run.flags.RunningEffect, 22);
      EXPECT_NE(src, picture) << "contrast raised in place";
      return dst;
    };
    const Raster a = render(1);
    EXPECT_EQ(a, render(123456)) << e.name;
    EXPECT_FALSE(AllBlack(a));
  }
}

// The bytes the routines gave before their polygon and error loops were
// rewritten, at the default sliders on a 200 x 200 picture and a thin one.
TEST(Emergence, SameBytesAsBeforeTheFastLoops) {
  struct Case {
    const Effect& effect;
    int w, h;
    std::uint64_t fingerprint;
  };
  for (const Case& c : {Case{kEffects[0], 200, 200, 15962524077660639483ull},
                        Case{kEffects[0], 301, 9, 633259918232053084ull},
                        Case{kEffects[1], 200, 200, 17768296291813339003ull},
                        Case{kEffects[1], 301, 9, 5447697352689745558ull}}) {
    test::TestRun run;
    SetParams(run.settings, {100, 80, 30, 25, 130});
    Raster src = test::MakeTestPicture(c.w, c.h), dst = src;
    c.effect.render(src, dst, run.ctx);
    EXPECT_EQ(test::Fingerprint(dst), c.fingerprint) << c.effect.name << " " << c.w << "x" << c.h;
  }
}

// Photo-like detail, noise, flat grey and pictures of one row or column,
// against the bytes the routines gave before their span and polygon loops
// were rewritten, on one thread and on eight.
TEST(Emergence, SameBytesOnPhotosAndEdgePictures) {
  struct Case {
    const char* picture;
    int w, h;
    std::uint64_t fingerprint[2];  // Emergence, Emergence 2
  };
  const Case cases[] = {{"photo", 200, 200, {5981297181263690170ull, 14518857241879989277ull}},
                        {"photo", 173, 61, {16559885918304009336ull, 11846340267384503204ull}},
                        {"noise", 90, 70, {2003652098059380521ull, 11761237693105467124ull}},
                        {"flat", 64, 48, {6887807825685897155ull, 17699084415785616555ull}},
                        {"photo", 1, 150, {797070166309725761ull, 12742809995390768635ull}},
                        {"photo", 150, 1, {1151078980591748671ull, 12742809995390768635ull}},
                        {"photo", 3, 2, {6721606003182671961ull, 233180310564728979ull}}};
  for (const Case& c : cases) {
    const std::string kind = c.picture;
    const Raster picture = kind == "noise"  ? test::MakeNoise(c.w, c.h, 4)
                           : kind == "flat" ? Grey(c.w, c.h)
                                            : test::MakePhotoLike(c.w, c.h, 8);
    for (int e = 0; e < 2; ++e)
      for (int threads : {1, 8}) {
        const Raster dst = test::WithThreads(threads, [&] {
          test::TestRun run;
          run.ctx.preview = c.w == 200;
          SetParams(run.settings, {100, 80, 30, 25, 130});
          Raster src = picture, out = picture;
          kEffects[e].render(src, out, run.ctx);
          return out;
        });
        EXPECT_EQ(test::Fingerprint(dst), c.fingerprint[e])
            << kEffects[e].name << " " << kind << " " << c.w << "x" << c.h << " " << threads << " threads";
      }
  }
}

// On a flat source every small shape after the huge ones is rejected: the
// 800th rejection ends the run early as a completed render. Triangles never
// reach the last row and column.
TEST(Emergence, ConvergenceCompletesWithoutAbort) {
  for (const Effect& e : kEffects) {
    test::TestRun run;
    SetParams(run.settings, {0, 0, 0, 25, 60});
    run.flags.Processing = true;
    int pumps = 0;
    run.ctx.pumpMessages = [&] { ++pumps; };
    Raster src = Grey(40, 40), dst;
    e.render(src, dst, run.ctx);
    EXPECT_LT(pumps, e.fixedSteps + 1) << e.name << ": stopped before the last step";
    EXPECT_FALSE(run.flags.AbortRequested) << e.name;
    EXPECT_FALSE(run.channel.running()) << e.name;
    for (int y = 0; y < 39; ++y)
      for (int x = 0; x < 39; ++x)
        ASSERT_EQ(dst.at(x, y), (Bgr{128, 128, 128})) << e.name << " " << x << "," << y;
  }
}

// On black nothing differs from the source, so no probe finds a spot,
// nothing is rejected and every step runs: one pump per step, and one more
// every 100 and every 300 steps.
TEST(Emergence, RunsTotalPlusOneStepsWithP2Zero) {
  for (const Effect& e : kEffects) {
    test::TestRun run;
    run.ctx.preview = true;
    SetParams(run.settings, {255, 0, 0, 25, 60});
    int pumps = 0;
    run.ctx.pumpMessages = [&] { ++pumps; };
    Raster src(40, 40), dst;
    src.fill(kBlack);
    e.render(src, dst, run.ctx);
    const int total = e.fixedSteps;
    EXPECT_EQ(pumps, (total + 1) + (total / 100 + 1) + (total / 300 + 1)) << e.name;
  }
}

TEST(Emergence, RaisingP5ToP4DoesNotAbort) {
  for (const Effect& e : kEffects) {
    test::TestRun run;
    run.settings.onUserChange = [&](int) { run.flags.AbortRequested = true; };
    SetParams(run.settings, {100, 0, 30, 200, 10});
    Raster src = test::MakeTestPicture(50, 40), dst;
    e.render(src, dst, run.ctx);
    EXPECT_EQ(run.settings.param(4), 200) << e.name;
    EXPECT_FALSE(run.flags.AbortRequested) << e.name;
    EXPECT_FALSE(AllBlack(dst)) << e.name;
  }
}

TEST(Emergence, AbortKeepsTheShapesAndEndsTheProgressDisplay) {
  for (const Effect& e : kEffects) {
    test::TestRun run;
    SetParams(run.settings, {100, 1, 30, 25, 60});  // the first pump follows the first shape
    run.flags.Processing = true;
    run.ctx.pumpMessages = [&] { run.flags.AbortRequested = true; };
    Raster src = test::MakeTestPicture(50, 40), dst;
    e.render(src, dst, run.ctx);
    EXPECT_FALSE(AllBlack(dst)) << e.name;
    EXPECT_FALSE(run.channel.running()) << e.name;
    EXPECT_EQ(run.flags.RunningEffect, 22) << e.name;
  }
}

// The frames a preview shows and the pictures of runs stopped part way,
// in the huge shapes and after them, against the bytes of the routines
// that painted every shape as it came.
TEST(Emergence, FramesAndStoppedRunsAsBeforeShapesWereKept) {
  const Raster picture = test::MakePhotoLike(200, 200, 8);
  const std::uint64_t expected[2][4] = {
      {614982422963989063ull, 13294880421806334140ull, 11807865759712397693ull, 16163646057011893546ull},
      {1602657141215925252ull, 14620746359449604126ull, 13510916357924194698ull, 7614469921415456658ull}};
  for (int e = 0; e < 2; ++e) {
    const int stops[] = {0, 500, 1500, 2500};  // pumps: about one a step
    for (int i = 0; i < 4; ++i) {
      test::TestRun run;
      run.ctx.preview = true;
      SetParams(run.settings, {100, 80, 30, 25, 130});
      std::uint64_t shown = 0;
      run.ctx.paintPartial = [&](const Raster& r) { shown = shown * 31 + test::Fingerprint(r); };
      int pumps = 0;
      run.ctx.pumpMessages = [&] {
        if (++pumps == stops[i]) run.flags.AbortRequested = true;
      };
      Raster src = picture, dst;
      kEffects[e].render(src, dst, run.ctx);
      EXPECT_EQ(test::Fingerprint(dst) * 31 + shown, expected[e][i])
          << kEffects[e].name << " stop " << stops[i];
    }
  }
}

TEST(Emergence, PreviewShowsTheProgressBarUnderThePicture) {
  test::TestRun run;
  run.ctx.preview = true;
  SetParams(run.settings, {100, 0, 30, 25, 60});
  std::vector<Raster> frames;
  run.ctx.paintPartial = [&](const Raster& r) { frames.push_back(r); };
  Raster src = test::MakeTestPicture(200, 200), dst;
  RandomPolygons(src, dst, run.ctx);
  const Bgr bar{255, 190, 128};
  bool barShown = false;
  for (const Raster& frame : frames) {
    int length = 0;
    while (length < 200 && frame.at(length, 198) == bar) ++length;
    // Shown every 1000 of the 4000 steps.
    EXPECT_EQ(length % 50, 0);
    for (int x = 0; x < 200; ++x) EXPECT_EQ(frame.at(x, 199) == bar, x < length);
    barShown = barShown || length > 0;
  }
  EXPECT_TRUE(barShown);
}

}  // namespace
}  // namespace ol
