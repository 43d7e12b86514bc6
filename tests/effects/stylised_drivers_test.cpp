/*
 * Drives stylised effect codes through the program's effect timer. It checks that each finished
 * render changes the drawing, sets ReshowParameters, and leaves Processing, AbortRequested and
 * RunningEffect clear.
 */
#include <gtest/gtest.h>

#include "app/program.h"
#include "tests/test_support.h"

namespace ol {
namespace {

void Choose(EffectSettings& s, int code) {
  s.selectRow(EffectSettings::RowOfCode(code));
  s.switchEffect();
}

TEST(StylisedDrivers, EveryCodeRendersAndLeavesTheFlagsClear) {
  for (int code : {8, 9, 17, 22, 25}) {
    Program program;
    program.doc.source = test::MakeTestPicture(64, 48);
    program.doc.drawing = program.doc.source;
    Choose(program.settings, code);
    ASSERT_TRUE(program.pipeline.EffectTimerTick()) << code;
    EXPECT_EQ(program.doc.drawing.width(), 64);
    EXPECT_NE(program.doc.drawing, program.doc.source) << code;
    EXPECT_TRUE(program.doc.ReshowParameters) << code << ": the finished picture took the cancel path";
    EXPECT_FALSE(program.flags.Processing);
    EXPECT_FALSE(program.flags.AbortRequested);
    EXPECT_EQ(program.flags.RunningEffect, 0) << code;
  }
}

// A batch runs file after file with no idle moment between them; a flat
// picture makes every run end by convergence.
TEST(StylisedDrivers, ConvergedEmergenceRunsBackToBackAsCompletedRenders) {
  // Codes 22 and 25 each run on a flat 30 by 30 picture three times in a row, with the same
  // program kept between files.
  for (int code : {22, 25}) {
    Program program;
    program.doc.source = Raster(30, 30);
    program.doc.source.fill(Bgr{90, 120, 150});
    Choose(program.settings, code);
    for (int file = 0; file < 3; ++file) {
      program.doc.drawing = program.doc.source;
      // This is cleared before each file, so every tick must set it again; a run that ended on the
      // cancel path would leave it false.
      program.doc.ReshowParameters = false;
      ASSERT_TRUE(program.pipeline.EffectTimerTick()) << code << " file " << file;
      EXPECT_TRUE(program.doc.ReshowParameters) << code << " file " << file;
    }
  }
}

}  // namespace
}  // namespace ol
