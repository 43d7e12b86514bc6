/*
 * Drives whole effects through the program's pipeline by effect code and checks the drawing it
 * leaves. The fixture makes a 64 x 48 test picture both the source and the drawing. Render selects
 * a code and its sliders, runs one effect timer tick, and expects the tick to return true and to
 * leave Processing false. It then returns the drawing. The tests cover output size, repeatability
 * after reseeding the global generator, neutral sliders giving the source, merge's centred window,
 * and an aborted pixelation leaving the drawing untouched.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "tests/effects/paint_fixtures.h"

namespace ol {
namespace {

struct FilterDrivers : ::testing::Test {
  Program program;
  void SetUp() override {
    program.doc.source = test::MakeTestPicture(64, 48);
    program.doc.drawing = program.doc.source;
  }
  Raster Render(int code, std::initializer_list<int> params) {
    test::UseEffect(program.settings, code, params);
    // The result is read only after this tick, so the effect must finish within it.
    EXPECT_TRUE(program.pipeline.EffectTimerTick());
    EXPECT_FALSE(program.flags.Processing);
    return program.doc.drawing;
  }
};

TEST_F(FilterDrivers, EveryCodeRendersAtTheSourceSize) {
  struct Case {
    int code;
    std::initializer_list<int> params;
  };
  const Case cases[] = {{5, {35, 100, 30, 140, 0}},  {6, {35, 5, 30, 140, 0}},   {7, {5, 30, 60, 140, 0}},
                        {10, {65, 100, 55, 15, 180}}, {11, {65, 100, 55, 15, 180}}, {12, {40, 135, 60, 140, 30}},
                        {13, {127, 0, 50, 0, 0}},     {14, {200, 10, 60, 160, 70}}, {19, {255, 127, 50, 220, 140}}};
  for (const Case& c : cases) {
    // Each case starts from a copy of the source as the drawing. Without this, merge (code 13)
    // would read the previous case's output.
    program.doc.drawing = program.doc.source;
    const Raster out = Render(c.code, c.params);
    EXPECT_EQ(out.width(), 64) << c.code;
    EXPECT_EQ(out.height(), 48) << c.code;
    // Codes 13 and 14 are checked only for size here. Code 14 is not required to change the
    // picture at these sliders.
    if (c.code != 13 && c.code != 14) {
      EXPECT_NE(out, program.doc.source) << c.code;
    }
  }
}

TEST_F(FilterDrivers, SeededPaintingsGiveTheSameBytesTwice) {
  for (int code : {5, 6}) {
    const Raster first = Render(code, {35, 100, 30, 140, 0});
    program.doc.drawing = program.doc.source;
    // The second render follows a reseed of the global generator to 99. Matching bytes show the
    // painting's output does not depend on the generator's state before it.
    globalRandom().seed = 99;
    EXPECT_EQ(Render(code, {35, 100, 30, 140, 0}), first) << code;
  }
}

TEST_F(FilterDrivers, NeutralSettingsGiveTheSource) {
  // Painting 4 with no median iteration, no colour change and no smoothing;
  // merge with the drawing a copy of the source; finishing alone.
  EXPECT_EQ(Render(7, {0, 0, 50, 127, 0}), program.doc.source);
  EXPECT_EQ(Render(13, {0, 0, 50, 0, 0}), program.doc.source);
  EXPECT_EQ(Render(14, {0, 0, 0, 0, 0}), program.doc.source);
}

TEST_F(FilterDrivers, MergeTakesTheDrawingsCentredWindowOfTheSourceSize) {
  // A 20 x 10 drawing centred in 64 x 48 starts at column (64 - 20) / 2 = 22 and row (48 - 10) / 2
  // = 19. It covers columns 22..41 and rows 19..28, the corners checked below.
  program.doc.drawing = Raster(20, 10);
  program.doc.drawing.fill(Bgr{10, 20, 30});
  const Raster out = Render(13, {255, 0, 50, 0, 0});  // the drawing's side of the mix alone
  ASSERT_EQ(out.width(), 64);
  ASSERT_EQ(out.height(), 48);
  EXPECT_EQ(out.at(22, 19), (Bgr{10, 20, 30}));
  EXPECT_EQ(out.at(41, 28), (Bgr{10, 20, 30}));
  EXPECT_EQ(out.at(21, 19), kWhite) << "beyond the drawing: the new raster's white";
  EXPECT_EQ(out.at(42, 28), kWhite);
}

TEST_F(FilterDrivers, InterruptedPixelationKeepsTheDrawing) {
  for (int code : {10, 11}) {
    program.doc.drawing = Raster(64, 48);
    program.doc.drawing.fill(Bgr{1, 2, 3});
    const Raster before = program.doc.drawing;
    // The first pump requests an abort, and Dispatch runs the effect directly. Afterwards the
    // abort flag and pump are cleared, so the next code starts fresh.
    program.pipeline.pumpMessages = [&] { program.flags.AbortRequested = true; };
    test::UseEffect(program.settings, code, {65, 100, 55, 15, 180});
    program.pipeline.Dispatch(code);
    EXPECT_EQ(program.doc.drawing, before) << code;
    program.flags.AbortRequested = false;
    program.pipeline.pumpMessages = nullptr;
  }
}

}  // namespace
}  // namespace ol
