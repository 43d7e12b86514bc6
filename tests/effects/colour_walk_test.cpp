#include "effects/paint/colour_walk.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "platform/hls.h"
#include "raster/row_loops.h"
#include "tests/raster/photo_fixture.h"
#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// The walk step by step as the text reads, one draw at a time.
class PlainWalker {
 public:
  PlainWalker(Raster& dst, int tolerance, int passes, RandomGenerator& rng)
      : px_(dst.data()),
        w_(dst.width()),
        h_(dst.height()),
        tolerance_(tolerance),
        saturatePeriod_(passes / 2 + 210 - tolerance / 2),
        rng_(rng) {}

  void step(int j) {
    if (best_ < tolerance_ && best_ > 3)
      x_ += dx_, y_ += dy_;
    else
      jump();
    if (x_ < 1 || x_ > w_ - 2 || y_ < 1 || y_ > h_ - 2) jump();
    Bgr* centre = at(x_, y_);
    Bgr c = *centre;
    if (j % saturatePeriod_ == 0) {
      const Hls hls = ColorRGBToHLS(ToColour(c));
      c = ToBgr(ColorHLSToRGB(hls.hue, hls.luminance, std::min(kHlsMax, hls.saturation * 102 / 100)));
    }
    best_ = 500;
    for (int l = -1; l <= 1; ++l)
      for (int m = -1; m <= 1; ++m) {
        if (l == 0 && m == 0) continue;
        const Bgr n = *at(x_ + l, y_ + m);
        const int e = std::abs(n.r - centre->r) + std::abs(n.g - centre->g) + std::abs(n.b - centre->b);
        const int r = rng_.next(3);
        if (best_ - r >= e && e > 3) best_ = e, dx_ = l, dy_ = m;
      }
    if (best_ > tolerance_ + 15) return;
    Bgr* target = at(x_ + dx_, y_ + dy_);
    if (best_ <= tolerance_ / 5 + 5) {
      *target = c;
      return;
    }
    const int f = (j % 8) / 5;
    auto blend = [f](int a, int b) { return std::uint8_t(std::min(255, f + (a + b) / 2)); };
    c = Bgr{blend(target->b, c.b), blend(target->g, c.g), blend(target->r, c.r)};
    *centre = c;
    *target = c;
  }

 private:
  void jump() {
    x_ = rng_.next(w_ - 2) + 1;
    y_ = rng_.next(h_ - 2) + 1;
  }
  Bgr* at(int x, int y) const { return px_ + std::size_t(y) * w_ + x; }

  Bgr* px_;
  const int w_, h_, tolerance_, saturatePeriod_;
  RandomGenerator& rng_;
  int x_ = 0, y_ = 0, dx_ = 0, dy_ = 0, best_ = 10000;
};

struct Walked {
  Raster picture;
  std::uint32_t seed;
  bool operator==(const Walked&) const = default;
};

Walked Walk(Raster picture, int tolerance, int passes) {
  RandomGenerator g;
  g.seed = 12345;
  ColourWalker walker(picture, tolerance, passes);
  const bool abort = false;
  for (int i = 0; i <= passes; ++i) walker.walk(std::int64_t{picture.width()} * picture.height(), g, abort);
  walker.store();
  return {picture, g.seed};
}

Walked PlainWalk(Raster picture, int tolerance, int passes) {
  RandomGenerator g;
  g.seed = 12345;
  PlainWalker walker(picture, tolerance, passes, g);
  for (int i = 0; i <= passes; ++i)
    for (std::int64_t j = 0; j <= std::int64_t{picture.width()} * picture.height(); ++j) walker.step(int(j));
  return {picture, g.seed};
}

// Tolerances from merging nothing to merging everything, pictures from a
// flat one (no neighbour differs by more than 3) to noise; the 256-bit walk
// and the 16-byte one.
TEST(ColourWalker, SameBytesAndDrawsAsThePlainWalk) {
  struct Case {
    Raster picture;
    int tolerance, passes;
  };
  const Case cases[] = {{test::MakeTestPicture(61, 47), 90, 4}, {test::NoisePicture(33, 29, 3), 255, 2},
                        {test::NoisePicture(40, 3, 4), 0, 3},   {test::Uniform(9, 7, 128), 20, 2},
                        {test::MakeTestPicture(3, 50), 140, 1}, {test::MakeTestPicture(120, 90), 25, 6},
                        {test::NoisePicture(3, 3, 5), 200, 8},  {test::MakeTestPicture(700, 3), 90, 2}};
  for (bool wide : {true, false}) {
    wideColourWalk = wide;
    for (const Case& c : cases)
      EXPECT_EQ(Walk(c.picture, c.tolerance, c.passes), PlainWalk(c.picture, c.tolerance, c.passes))
          << c.picture.width() << "x" << c.picture.height() << " tolerance " << c.tolerance << " wide "
          << wide;
  }
  wideColourWalk = true;
}

// A small photo and one past the size from which the walk fetches ahead,
// with the picture taken in and given back on one thread and on eight, by
// the 256-bit walk and the 16-byte one.
TEST(ColourWalker, SameBytesAndDrawsAsThePlainWalkOnAPhoto) {
  const std::int64_t threaded = std::exchange(threadedPixels, 1 << 10);
  for (auto [w, h, passes] : {std::tuple{400, 300, 3}, std::tuple{640, 420, 1}}) {
    const Raster photo = test::GardenPhoto(w, h);
    const Walked plain = PlainWalk(photo, 90, passes);
    for (bool wide : {true, false})
      for (int threads : {1, 8}) {
        wideColourWalk = wide;
        const int before = omp_get_max_threads();
        omp_set_num_threads(threads);
        const Walked walked = Walk(photo, 90, passes);
        omp_set_num_threads(before);
        EXPECT_EQ(walked, plain) << w << "x" << h << " on " << threads << " threads, wide " << wide;
      }
  }
  wideColourWalk = true;
  threadedPixels = threaded;
}

// An abort after a step stops the pass there, with that step's draws made.
TEST(ColourWalker, AbortStopsAfterTheStep) {
  Raster picture = test::MakeTestPicture(20, 20);
  RandomGenerator g;
  g.seed = 7;
  ColourWalker walker(picture, 90, 2);
  const bool abort = true;
  EXPECT_FALSE(walker.walk(400, g, abort));
  walker.store();
  Raster plain = test::MakeTestPicture(20, 20);
  RandomGenerator h;
  h.seed = 7;
  PlainWalker(plain, 90, 2, h).step(0);
  EXPECT_EQ(g.seed, h.seed);
  EXPECT_EQ(picture, plain);
}

// A pass stopped after its first step, after whole passes: the picture
// given back holds every step walked, and a pass after it walks on from
// where the stopped one left off.
TEST(ColourWalker, AnAbortedPassKeepsItsStepsAndTheWalkGoesOn) {
  Raster picture = test::GardenPhoto(90, 70), plain = picture;
  const std::int64_t last = std::int64_t{90} * 70;
  RandomGenerator g, h;
  g.seed = h.seed = 99;
  ColourWalker walker(picture, 90, 4);
  PlainWalker reference(plain, 90, 4, h);
  const bool go = false, stop = true;
  EXPECT_TRUE(walker.walk(last, g, go));
  for (std::int64_t j = 0; j <= last; ++j) reference.step(int(j));
  EXPECT_FALSE(walker.walk(last, g, stop));
  reference.step(0);
  walker.store();
  EXPECT_EQ(picture, plain);
  EXPECT_EQ(g.seed, h.seed);
  EXPECT_TRUE(walker.walk(last, g, go));
  for (std::int64_t j = 0; j <= last; ++j) reference.step(int(j));
  walker.store();
  EXPECT_EQ(picture, plain);
  EXPECT_EQ(g.seed, h.seed);
}

}  // namespace
}  // namespace ol
