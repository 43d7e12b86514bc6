/*
 * Tests ChangeBrightness, ContrastAroundLevel and ChangeSaturation. Fixed cases pin down the
 * rounding and clamping. EveryByteAsThePlainFormula checks every byte of a 259 by 260 picture
 * against PlainPush on one and eight threads. The saturation tests check full desaturation to
 * grey, and how a stop requested through the pump cuts the work off by rows, except in preview.
 */
#include "raster/tone.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>

#include "tests/test_support.h"

namespace ol {
namespace {

Raster Ramp() {
  Raster r(256, 2);
  // Both rows ramp red and blue from 0 to 255 while green falls, so every byte value appears in
  // each channel.
  for (int x = 0; x < 256; ++x) r.at(x, 0) = r.at(x, 1) = Bgr{std::uint8_t(x), std::uint8_t(255 - x), std::uint8_t(x)};
  return r;
}

TEST(Tone, BrightnessValuesAndExtremes) {
  struct Case {
    int percent, in, out;
  };
  // Brightness pushes toward white by percent of 255 - c, or toward black by percent of c. So 50
  // on 100 is 100 + 7750 / 100 = 177, and -50 on 101 is 101 - 50 = 51, the quotient truncated
  // toward zero.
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
  // Contrast pushes c away from the level by percent of c - level. At level 128, 50 on 101 gives
  // 101 + (-1350 / 100) = 101 - 13 = 88, and -100 on 7 lands exactly on 128.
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

// Every byte value through both tone moves, against the formula as written
// (c + percent * d div 100, clamped), on rows that do and do not fill a
// vector block, on 1 and 8 threads.
int PlainPush(int c, int d, int percent) { return std::clamp(c + percent * d / 100, 0, 255); }

template <typename Job>
void WithThreads(int threads, const Job& job) {
  const int before = omp_get_max_threads();
  omp_set_num_threads(threads);
  job();
  omp_set_num_threads(before);
}

TEST(Tone, EveryByteAsThePlainFormula) {
  constexpr int kBytes = 259 * 260 * 3;  // odd rows, enough pixels for threads
  Raster all(259, 260);
  // Bytes follow i * 7 cut to a byte, so each of the 256 values occurs many times in every
  // channel.
  for (int i = 0; i < kBytes; ++i) reinterpret_cast<std::uint8_t*>(all.data())[i] = std::uint8_t(i * 7);
  auto expect = [&](const Raster& got, auto plain) {
    const std::uint8_t* in = reinterpret_cast<const std::uint8_t*>(all.data());
    const std::uint8_t* out = reinterpret_cast<const std::uint8_t*>(got.data());
    for (int i = 0; i < kBytes; ++i) ASSERT_EQ(out[i], plain(in[i])) << "byte " << i << " from " << int(in[i]);
  };
  for (int threads : {1, 8})
    for (int percent : {-300, -129, -128, -100, -37, -1, 0, 1, 49, 100, 128, 129, 410}) {
      SCOPED_TRACE(testing::Message() << percent << "%, " << threads << " threads");
      Raster r = all;
      WithThreads(threads, [&] { ChangeBrightness(r, percent); });
      // The push distance is c when darkening, 0% included, and 255 - c when lightening.
      expect(r, [&](int c) { return PlainPush(c, percent <= 0 ? c : 255 - c, percent); });
      // Levels outside 0 to 255 are included and must still follow the formula.
      for (int level : {0, 1, 128, 255, 300, -20}) {
        Raster q = all;
        WithThreads(threads, [&] { ContrastAroundLevel(q, level, percent); });
        expect(q, [&](int c) { return PlainPush(c, c - level, percent); });
      }
    }
}

TEST(Tone, SaturationMinus100GivesTheGreyEverywhere) {
  test::TestRun run;
  Raster r = test::MakeTestPicture(23, 11), before = r;
  ChangeSaturation(r, -100, run.ctx);
  for (int y = 0; y < 11; ++y)
    for (int x = 0; x < 23; ++x) {
      const Bgr p = before.at(x, y);
      // The grey is the truncated mean of the three channels.
      const std::uint8_t grey = (p.r + p.g + p.b) / 3;
      ASSERT_EQ(r.at(x, y), (Bgr{grey, grey, grey})) << x << "," << y;
    }
}

TEST(Tone, SaturationStopsAfterTheRowOfTheAbort) {
  test::TestRun run;
  int pumps = 0;
  // The abort is raised only by the second pump.
  run.ctx.pumpMessages = [&] { run.flags.AbortRequested = ++pumps == 2; };
  Raster r = test::MakeTestPicture(16, 6), before = r, full = r;
  ChangeSaturation(r, 80, run.ctx);
  EXPECT_EQ(pumps, 2);
  test::TestRun plain;
  ChangeSaturation(full, 80, plain.ctx);
  // Rows 0 and 1 match a full run; from row 2 on, the picture is unchanged.
  for (int y = 0; y < 6; ++y) EXPECT_EQ(r.at(3, y), (y < 2 ? full : before).at(3, y)) << y;
  run.ctx.preview = true;
  run.flags.AbortRequested = false;
  ChangeSaturation(r, 80, run.ctx);
  EXPECT_EQ(pumps, 2);  // the preview does not pump
}

}  // namespace
}  // namespace ol
