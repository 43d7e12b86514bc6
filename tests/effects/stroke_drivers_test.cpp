/*
 * Runs the program's executable in silent mode for four effect codes and checks that the written
 * JPEG keeps the input's size. It then checks that one timer tick of effect code 20 clears the
 * running-effect state, so the next tick also succeeds.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>

#include "app/program.h"
#include "platform/imageio/imageio.h"
#include "tests/test_support.h"

namespace ol {
namespace {

TEST(StrokeDrivers, EachPainterRendersFromTheSilentCommandLine) {
  const std::string input = test::TempPath("strokes-in.png");
  imageio::WriteFileBytes(input,
                          imageio::EncodePng(test::MakeTestPicture(64, 48), imageio::PngChannels::Rgb));
  for (const char* effect : {"5", "16", "17", "21"}) {
    const std::string output = test::TempPath(std::string("strokes-") + effect);
    // Removing the old output first means a file left by an earlier run cannot pass the size
    // checks.
    std::filesystem::remove(output + ".jpg");
    // Paths are wrapped in single quotes for the shell; the output is named without an extension
    // and read back with .jpg added.
    const std::string cmd =
        std::string("'") + OL_EXECUTABLE + "' -silent '" + input + "' '" + output + "' " + effect;
    const int status = std::system(cmd.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 0) << effect;
    const Raster out = imageio::ReadPicture(output + ".jpg");
    EXPECT_EQ(out.width(), 64) << effect;
    EXPECT_EQ(out.height(), 48) << effect;
  }
}

TEST(StrokeDrivers, ExpressivePaintingLetsTheNextEffectStart) {
  Program program;
  program.doc.source = test::MakeTestPicture(72, 60);
  program.settings.selectRow(EffectSettings::RowOfCode(20));
  program.settings.switchEffect();
  program.flags.AbortRequested = false;
  ASSERT_TRUE(program.pipeline.EffectTimerTick());
  EXPECT_EQ(program.flags.RunningEffect, 0);
  EXPECT_FALSE(program.flags.Processing);
  EXPECT_TRUE(program.pipeline.EffectTimerTick());
}

}  // namespace
}  // namespace ol
