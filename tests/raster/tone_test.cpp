#include "raster/tone.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

Raster Ramp() {
  Raster r(256, 2);
  for (int x = 0; x < 256; ++x) r.at(x, 0) = r.at(x, 1) = Bgr{std::uint8_t(x), std::uint8_t(255 - x), std::uint8_t(x)};
  return r;
}

TEST(Tone, BrightnessValuesAndExtremes) {
  struct Case {
    int percent, in, out;
  };
  for (Case c : {Case{0, 77, 77}, Case{-100, 200, 0}, Case{100, 3, 255}, Case{50, 100, 177}, Case{-50, 101, 51},
                 Case{-200, 10, 0}, Case{300, 10, 255}}) {
    Raster r(1, 1);
    r.fill(Bgr{std::uint8_t(c.in), std::uint8_t(c.in), std::uint8_t(c.in)});
    ChangeBrightness(r, c.percent);
    EXPECT_EQ(r.at(0, 0).g, c.out) << c.percent << " on " << c.in;
  }
  Raster r = Ramp(), same = r;
  ChangeBrightness(r, 0);
  EXPECT_EQ(r, same);
  ChangeBrightness(r, -100);
  for (int x = 0; x < 256; ++x) EXPECT_EQ(r.at(x, 1), kBlack);
}

TEST(Tone, ContrastAroundLevel) {
  struct Case {
    int level, percent, in, out;
  };
  for (Case c : {Case{128, 100, 200, 255}, Case{128, 100, 100, 72}, Case{128, 50, 101, 88}, Case{128, -100, 7, 128},
                 Case{0, 100, 200, 255}, Case{255, 100, 10, 0}}) {
    Raster r(1, 1);
    r.fill(Bgr{std::uint8_t(c.in), std::uint8_t(c.in), std::uint8_t(c.in)});
    ContrastAroundLevel(r, c.level, c.percent);
    EXPECT_EQ(r.at(0, 0).r, c.out) << c.level << " " << c.percent << " on " << c.in;
  }
  Raster r = Ramp(), same = r;
  ContrastAroundLevel(r, 128, 0);
  EXPECT_EQ(r, same);
}

TEST(Tone, SaturationMinus100GivesTheGreyEverywhere) {
  test::TestRun run;
  Raster r = test::MakeTestPicture(23, 11), before = r;
  ChangeSaturation(r, -100, run.ctx);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 23; ++x) {
      const Bgr p = before.at(x, y);
      const std::uint8_t grey = (p.r + p.g + p.b) / 3;
      ASSERT_EQ(r.at(x, y), (Bgr{grey, grey, grey})) << x << "," << y;
    }
}

TEST(Tone, SaturationStopsAfterTheRowOfTheAbort) {
  test::TestRun run;
  int pumps = 0;
  run.ctx.pumpMessages = [&] { run.flags.AbortRequested = ++pumps == 2; };
  Raster r = test::MakeTestPicture(16, 6), before = r, full = r;
  ChangeSaturation(r, 80, run.ctx);
  EXPECT_EQ(pumps, 2);
  test::TestRun plain;
  ChangeSaturation(full, 80, plain.ctx);
  for (int y = 0; y < 6; ++y) EXPECT_EQ(r.at(3, y), (y < 2 ? full : before).at(3, y)) << y;
  run.ctx.preview = true;
  run.flags.AbortRequested = false;
  ChangeSaturation(r, 80, run.ctx);
  EXPECT_EQ(pumps, 2);  // the preview does not pump
}

}  // namespace
}  // namespace ol
