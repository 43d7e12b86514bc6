/*
 * Runs sketch effects through the whole Program. load makes a test picture both the source and the
 * drawing. run selects the effect row for a code, switches to it and does one timer tick, which
 * must report true, then returns the drawing. The tests check size, change and the cleared
 * Processing flag for each code, and that seeded effects give the same drawing whatever seed came
 * before. They also run small pictures after code 26 has run with its first slider at 255.
 */
#include <gtest/gtest.h>

#include "app/drivers.h"
#include "app/program.h"
#include "tests/effects/sketch_fixtures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

struct SketchDrivers : ::testing::Test {
  Program program;
  void load(int w, int h) {
    program.doc.source = test::MakeTestPicture(w, h);
    program.doc.drawing = program.doc.source;
  }
  Raster run(int code) {
    program.settings.selectRow(EffectSettings::RowOfCode(code));
    program.settings.switchEffect();
    // Expected to report true for every code run here.
    EXPECT_TRUE(program.pipeline.EffectTimerTick());
    return program.doc.drawing;
  }
};

TEST_F(SketchDrivers, EveryCodeRendersADrawingOfTheSourcesSize) {
  load(73, 51);
  for (int code : {0, 2, 3, 18, 21, 23, 24, 26}) {
    ASSERT_NE(DriverFor(code), nullptr) << code;
    const Raster drawing = run(code);
    EXPECT_EQ(drawing.width(), 73) << code;
    EXPECT_EQ(drawing.height(), 51) << code;
    EXPECT_NE(drawing, program.doc.source) << code;
    EXPECT_FALSE(program.flags.Processing) << code;
  }
}

TEST_F(SketchDrivers, SeedingEffectsGiveTheSameDrawingWhateverRanBefore) {
  load(64, 48);
  for (int code : {0, 3, 18, 23}) {
    globalRandom().seed = 1;
    const Raster first = run(code);
    globalRandom().seed = 99;
    EXPECT_EQ(run(code), first) << code;
    // Only the effects other than code 0 are checked for leaving the global seed at 1969.
    if (code != 0) {
      EXPECT_EQ(globalRandom().seed, 1969u) << code;
    }
  }
}

TEST_F(SketchDrivers, SmallPicturesRenderWithTheirWidestWindows) {
  // Halftone cells of 131 pixels, pencil strokes and ink windows on a
  // picture of a few pixels.
  for (auto [w, h] : {std::pair{9, 7}, std::pair{3, 2}}) {
    load(w, h);
    program.settings.selectRow(EffectSettings::RowOfCode(26));
    program.settings.switchEffect();
    // The first slider at its top value, set after switching to code 26 and before its tick.
    program.settings.setParam(0, 255);
    EXPECT_TRUE(program.pipeline.EffectTimerTick());
    for (int code : {0, 2, 3, 18, 21, 23, 24}) EXPECT_EQ(run(code).width(), w) << code;
  }
}

}  // namespace
}  // namespace ol
