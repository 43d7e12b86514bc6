/*
 * Tests histogram equalisation: EqualizeHistogram with an exponent, plus the ChannelHistograms and
 * single-precision CumulativeHistogram steps it builds on. Columns makes a three-row grey raster
 * with one column per given value.
 */
#include "raster/equalize.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

Raster Columns(std::initializer_list<std::uint8_t> values) {
  Raster r(static_cast<int>(values.size()), 3);
  int x = 0;
  for (std::uint8_t v : values) {
    for (int y = 0; y < 3; ++y) r.at(x, y) = Bgr{v, v, v};
    ++x;
  }
  return r;
}

TEST(Equalize, HalfBlackHalfWhiteMapsBlackTo127) {
  for (float exponent : {0.2f, 0.23f, 0.3f, 1.0f}) {
    Raster r = Columns({0, 255, 0, 255});
    EqualizeHistogram(r, exponent);
    // Black holds half the pixels whatever the exponent, so it maps to 0.5*255 = 127.5, truncated.
    EXPECT_EQ(r.at(0, 0), (Bgr{127, 127, 127})) << exponent;  // 127.5 truncated
  }
}

TEST(Equalize, ExponentOneIsOrdinaryEqualisation) {
  Raster r = Columns({10, 20, 30, 40});
  EqualizeHistogram(r, 1.0f);
  // Four equally common values map to (x+1)*255/4: 63, 127, 191 and 255.
  for (int x = 0; x < 4; ++x) EXPECT_EQ(r.at(x, 2).g, (x + 1) * 255 / 4) << x;
}

TEST(Equalize, MappingNeverReversesOrder) {
  Raster r = test::MakeTestPicture(97, 61), before = r;
  EqualizeHistogram(r, 0.23f);
  // For each channel, mapped[v] records the output given for input v, with -1 where v never
  // occurs; the outputs of present values must not decrease.
  int mapped[3][256];
  for (auto& ch : mapped) std::fill(std::begin(ch), std::end(ch), -1);
  for (int y = 0; y < 61; ++y)
    for (int x = 0; x < 97; ++x) {
      mapped[0][before.at(x, y).b] = r.at(x, y).b;
      mapped[1][before.at(x, y).g] = r.at(x, y).g;
      mapped[2][before.at(x, y).r] = r.at(x, y).r;
    }
  for (auto& ch : mapped) {
    int last = -1;
    for (int v : ch) {
      if (v < 0) continue;
      EXPECT_GE(v, last);
      last = v;
    }
  }
}

TEST(Equalize, HistogramsAndSinglePrecisionSums) {
  Raster r = Columns({0, 7, 7, 255});
  r.at(0, 0) = Bgr{1, 2, 3};
  ChannelCounts red, green, blue;
  // Prefilling red with 99 shows the counts are overwritten, not added to.
  red.fill(99);
  ChannelHistograms(r, red, green, blue);
  EXPECT_EQ(red[3], 1);
  // Column 0 had three zero pixels and one was changed to red 3, leaving two; column value 7 fills
  // two columns of three rows, giving six.
  EXPECT_EQ(red[0], 2);
  EXPECT_EQ(red[7], 6);
  EXPECT_EQ(green[2], 1);
  EXPECT_EQ(blue[255], 3);

  WeightedHistogram w{}, cdf;
  w[0] = 16777216.0f;  // 2^24: adding 1 is lost in single precision
  w[1] = 1.0f;
  w[2] = 2.0f;
  CumulativeHistogram(w, cdf);
  EXPECT_EQ(cdf[1], 16777216.0f);
  // Adding 1 to 2^24 is lost, so the running sum stays at 2^24 and then becomes 2^24 + 2 after
  // w[2].
  EXPECT_EQ(cdf[2], 16777218.0f);
  EXPECT_EQ(cdf[255], 16777218.0f);
}

TEST(Equalize, EmptyPictureIsLeftAlone) {
  Raster r;
  EXPECT_NO_THROW(EqualizeHistogram(r, 0.3f));
}

}  // namespace
}  // namespace ol
