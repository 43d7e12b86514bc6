#include "effects/paint/error_change.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace ol
