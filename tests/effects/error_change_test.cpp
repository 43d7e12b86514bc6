#include "effects/paint/error_change.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/random.h"

namespace ol {
namespace {

std::int64_t PlainChange(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* shape,
                         std::size_t n) {
  std::int64_t change = 0;
  for (std::size_t i = 0; i < n; ++i) change += std::abs(s[i] - shape[i]) - std::abs(s[i] - d[i]);
  return change;
}

// Every run length up to 70 pixels at every start within a pixel row, on
// buffers that end with the run, so that no load may reach past it.
TEST(ErrorChange, SameSumsAsThePlainFormula) {
  RandomGenerator rng;
  rng.seed = 3;
  for (std::size_t pixels = 0; pixels <= 70; ++pixels) {
    const std::size_t n = 3 * pixels;
    std::vector<std::uint8_t> s(n), d(n), shape(n), flat(n);
    for (std::size_t i = 0; i < n; ++i)
      s[i] = std::uint8_t(rng.next(256)), d[i] = std::uint8_t(rng.next(256)),
      shape[i] = std::uint8_t(rng.next(256));
    const Bgr colour{std::uint8_t(rng.next(256)), std::uint8_t(rng.next(256)), std::uint8_t(rng.next(256))};
    for (std::size_t i = 0; i < n; i += 3) flat[i] = colour.b, flat[i + 1] = colour.g, flat[i + 2] = colour.r;
    const ColourPattern pattern(colour);
    EXPECT_EQ(ErrorChange(s.data(), d.data(), shape.data(), n),
              PlainChange(s.data(), d.data(), shape.data(), n))
        << pixels;
    EXPECT_EQ(ErrorChange(s.data(), d.data(), pattern, n), PlainChange(s.data(), d.data(), flat.data(), n))
        << pixels;
  }
}

// Runs of every length up to a picture's width, some past the box on
// either side or above and below it, summed over the box alone, in one
// colour and in colours of their own.
TEST(ErrorChange, OverRunsWithinABox) {
  RandomGenerator rng;
  rng.seed = 4;
  for (int trial = 0; trial < 200; ++trial) {
    const int w = 1 + rng.next(90), h = 1 + rng.next(40);
    Raster src(w, h), dst(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        src.at(x, y) =
            Bgr{std::uint8_t(rng.next(256)), std::uint8_t(rng.next(256)), std::uint8_t(rng.next(256))},
                  dst.at(x, y) = Bgr{std::uint8_t(rng.next(256)), std::uint8_t(rng.next(256)),
                                     std::uint8_t(rng.next(256))};
    const Rect box{rng.next(w), rng.next(h), 1 + rng.next(w), 1 + rng.next(h)};
    const Bgr colour{std::uint8_t(rng.next(256)), std::uint8_t(rng.next(256)), std::uint8_t(rng.next(256))};
    // The own colours' runs lie one row and column before their pixels.
    std::vector<PixelRun> runs, moved;
    std::vector<Bgr> own(kColourSlack);  // and as many after the colours
    std::int64_t plain = 0, plainOwn = 0;
    auto change = [](Bgr s, Bgr shape, Bgr d) {
      return std::abs(s.b - shape.b) + std::abs(s.g - shape.g) + std::abs(s.r - shape.r) -
             std::abs(s.b - d.b) - std::abs(s.g - d.g) - std::abs(s.r - d.r);
    };
    for (int y = 0; y < h; ++y) {
      // Some runs start the picture's bytes or end them.
      const int x0 = y == 0 && trial % 2 ? 0 : rng.next(w);
      const int x1 = y == h - 1 && trial % 2 ? w - 1 : x0 + rng.next(w - x0);
      runs.push_back(PixelRun{y, x0, x1});
      moved.push_back(PixelRun{y - 1, x0 - 1, x1 - 1});
      for (int x = x0; x <= x1; ++x) {
        own.push_back(
            Bgr{std::uint8_t(rng.next(256)), std::uint8_t(rng.next(256)), std::uint8_t(rng.next(256))});
        if (y < box.top || y >= box.bottom || x < box.left || x >= box.right) continue;
        plain += change(src.at(x, y), colour, dst.at(x, y));
        plainOwn += change(src.at(x, y), own.back(), dst.at(x, y));
      }
    }
    EXPECT_EQ(ErrorChange(src, dst, runs, box, ColourPattern(colour)), plain) << "trial " << trial;
    own.resize(own.size() + kColourSlack);
    EXPECT_EQ(ErrorChange(src, dst, moved, Point{1, 1}, box, own.data() + kColourSlack), plainOwn)
        << "trial " << trial;
  }
}

}  // namespace
}  // namespace ol
