#include "raster/window_tone.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>

#include "tests/raster/photo_fixture.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

Raster Grey(int w, int h, std::uint8_t v) {
  Raster r(w, h);
  r.fill(Bgr{v, v, v});
  return r;
}

TEST(WindowTone, IncreaseContrastLevelMixesTheAverage) {
  test::TestRun run;
  run.average = {0, 0, 0};
  Raster r = Grey(30, 30, 120);
  IncreaseContrast(r, 100, run.ctx);
  // level (2 x 120 + 0) div 3 = 80: 120 + 100 x 40 div 100
  EXPECT_EQ(r.at(10, 10).g, 160);
  EXPECT_EQ(r.at(0, 0).g, 160);  // the top-left margins repeat the picture
}

// The contrast push as the text reads: a white raster 18 larger with the
// picture drawn at (0, 0), (9, 0), (0, 9) and (9, 9), and for each pixel
// but the last row and column the 9 x 9 window less its centre, div 80.
Raster PlainIncreaseContrast(const Raster& bmp, int percent, const AverageColour& a) {
  const int w = bmp.width(), h = bmp.height();
  Raster padded(w + 18, h + 18);
  for (int oy : {0, 9})
    for (int ox : {0, 9})
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) padded.at(x + ox, y + oy) = bmp.at(x, y);
  auto channel = [](Bgr p, int c) { return c == 0 ? p.b : c == 1 ? p.g : p.r; };
  const std::int64_t average[3] = {a.AverageBlue, a.AverageGreen, a.AverageRed};
  Raster out = bmp;
  for (int y = 0; y < h - 1; ++y)
    for (int x = 0; x < w - 1; ++x) {
      std::uint8_t v[3];
      for (int c = 0; c < 3; ++c) {
        int sum = -channel(padded.at(x + 9, y + 9), c);
        for (int j = y + 5; j <= y + 13; ++j)
          for (int i = x + 5; i <= x + 13; ++i) sum += channel(padded.at(i, j), c);
        const std::int64_t level = (2 * std::int64_t{sum / 80} + average[c]) / 3,
                           old = channel(bmp.at(x, y), c);
        v[c] = std::uint8_t(std::clamp<std::int64_t>(old + percent * (old - level) / 100, 0, 255));
      }
      out.at(x, y) = Bgr{v[0], v[1], v[2]};
    }
  return out;
}

// The column sums slide down the rows a thread takes; busy runs with a
// pump take the rows in blocks between pumps, several blocks of 25 rows a
// time where the picture is wide enough for threads (the 260 x 700 one).
TEST(WindowTone, IncreaseContrastMatchesThePlainWindows) {
  std::vector<Raster> pictures = {test::MakeTestPicture(61, 47), test::NoisePicture(33, 80, 3),
                                  test::NoisePicture(2, 30, 5), test::NoisePicture(40, 2, 6),
                                  test::NoisePicture(260, 700, 9)};
  if (std::optional<Raster> photo = test::GardenPhoto(300, 220)) pictures.push_back(*photo);
  const int before = omp_get_max_threads();
  for (const Raster& picture : pictures)
    for (int threads : {1, 8})
      for (bool busy : {false, true}) {
        omp_set_num_threads(threads);
        // Products within 16 bits up to a percent of 128, within 32 bits past
        // it; an average past a byte or a product past 32 bits takes 64-bit
        // levels.
        struct Tone {
          AverageColour average;
          int percent;
        };
        for (const Tone& tone :
             {Tone{{90, 140, 200}, 45}, Tone{{0, 255, 128}, -128}, Tone{{255, 0, 7}, 128},
              Tone{{90, 140, 200}, 129}, Tone{{300, 140, 200}, -60}, Tone{{90, 0, 255}, 9000000}}) {
          test::TestRun run;
          run.average = tone.average;
          run.flags.Processing = busy;
          if (busy) run.ctx.pumpMessages = [] {};
          Raster r = picture;
          IncreaseContrast(r, tone.percent, run.ctx);
          EXPECT_EQ(r, PlainIncreaseContrast(picture, tone.percent, run.average))
              << picture.width() << "x" << picture.height() << " threads " << threads << " busy " << busy
              << " percent " << tone.percent;
        }
      }
  omp_set_num_threads(before);
}

TEST(WindowTone, IncreaseContrastKeepsTheLastRowAndColumn) {
  test::TestRun run;
  Raster r = test::MakeTestPicture(40, 33), before = r;
  IncreaseContrast(r, 70, run.ctx);
  int changed = 0;
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 40; ++x) {
      if (x == 39 || y == 32)
        ASSERT_EQ(r.at(x, y), before.at(x, y)) << x << "," << y;
      else
        changed += !(r.at(x, y) == before.at(x, y));
    }
  EXPECT_GT(changed, 39 * 32 / 2);
}

TEST(WindowTone, IncreaseContrastPumpsEvery25RowsWhileBusy) {
  struct Case {
    int height;
    bool busy;
    int pumps;
  };
  for (Case c :
       {Case{50, true, 2}, Case{50, false, 0}, Case{22, true, 1}, Case{21, true, 0}, Case{1, true, 0}}) {
    test::TestRun run;
    run.flags.Processing = c.busy;
    int pumps = 0;
    run.ctx.pumpMessages = [&] { ++pumps; };
    Raster r = test::MakeTestPicture(12, c.height);
    IncreaseContrast(r, 50, run.ctx);
    EXPECT_EQ(pumps, c.pumps) << c.height;
  }
}

// The white right and bottom margins reach the windows of the last 4 columns
// and rows; everything else of a uniform grey stays.
TEST(WindowTone, SmoothOrSharpenOnGreyChangesOnlyNearTheRightAndBottom) {
  test::TestRun run;
  run.average = {100, 100, 100};
  Raster r = Grey(20, 15, 100);
  SmoothOrSharpen(r, 100, run.ctx);
  for (int y = 0; y < 15; ++y)
    for (int x = 0; x < 20; ++x) EXPECT_EQ(r.at(x, y).r != 100, x >= 16 || y >= 11) << x << "," << y;
  // x = 16: 9 white of 80 neighbours, mean 117, close: pulled all the way to it
  EXPECT_EQ(r.at(16, 5).g, 117);
  // x = 19: 36 white, mean 169, not close: pushed away to 100 - 69
  EXPECT_EQ(r.at(19, 5).g, 31);
}

TEST(WindowTone, OnePixelPictures) {
  test::TestRun run;
  for (auto [w, h] : {std::pair{1, 1}, std::pair{1, 12}, std::pair{12, 1}}) {
    Raster a = test::MakeTestPicture(w, h), b = a, before = a;
    IncreaseContrast(a, 60, run.ctx);
    SmoothOrSharpen(b, 60, run.ctx);
    EXPECT_EQ(a, before);  // nothing but a last row or column
    EXPECT_EQ(b.width(), w);
  }
}

}  // namespace
}  // namespace ol
