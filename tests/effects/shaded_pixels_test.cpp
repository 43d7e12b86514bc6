#include "effects/paint/shaded_pixels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/arith.h"
#include "platform/errors.h"
#include "platform/random.h"

namespace ol {
namespace {

// One extended sum stored as a single per pixel and channel, span after
// span; true when a channel fell outside a byte.
bool PlainSpans(const std::vector<ShadedSpan>& spans) {
  try {
    for (const ShadedSpan& span : spans) {
      SpanColour c = span.start;
      for (int i = 0; i < span.n; ++i) {
        span.out[i] = Bgr{CheckedByte(Trunc(c.b)), CheckedByte(Trunc(c.g)), CheckedByte(Trunc(c.r))};
        c.b = float((long double)c.b + span.step.b), c.g = float((long double)c.g + span.step.g),
        c.r = float((long double)c.r + span.step.r);
      }
    }
  } catch (const PlatformError&) {
    return true;
  }
  return false;
}

// Batches of spans of mixed lengths (none, a few pixels, long), some with a
// channel that leaves a byte part way, so that a batch stops in the middle
// of a group of spans filled side by side; steps large and tiny, none, and
// long runs to 0 and under. The pixels right after each span stay as they were.
TEST(ShadeSpans, SameBytesAsThePlainSums) {
  RandomGenerator rng;
  rng.seed = 11;
  // Mostly toward another byte value, reached by the span's end or not; one
  // span in 25 leaves the bytes.
  auto channel = [&](int n, float& start, float& step) {
    start = rng.next(256000) / 1000.0f;
    switch (rng.next(5)) {
      case 0: step = (rng.next(256000) / 1000.0f - start) / float(n + rng.next(3)); break;
      case 1: step = (rng.next(2) ? 1.0f : -1.0f) * std::ldexp(float(rng.next(1000)), -30); break;
      case 2: step = 0; break;
      case 3: step = -start / float(n) * (1 + rng.next(3) / 1000.0f); break;  // to 0, under it by a little
      default: step = (255 - start) / float(n + 1) * rng.next(1000) / 999.0f; break;
    }
    if (rng.next(25) == 0) step = (rng.next(2) ? 300.0f : -5.0f - start) / float(1 + rng.next(n + 1));
  };
  int failures = 0;
  for (int batch = 0; batch < 3000; ++batch) {
    const int count = rng.next(20);
    std::vector<int> lengths(count);
    std::size_t pixels = 0;
    for (int& n : lengths) n = rng.next(4) == 0 ? rng.next(5) : rng.next(300), pixels += n + 2;
    std::vector<Bgr> plainOut(pixels, kWhite), fastOut(pixels, kWhite);
    std::vector<ShadedSpan> plain, fast;
    std::size_t at = 0;
    for (int n : lengths) {
      ShadedSpan span{nullptr, n, {}, {}};
      channel(n, span.start.b, span.step.b), channel(n, span.start.g, span.step.g);
      channel(n, span.start.r, span.step.r);
      span.out = plainOut.data() + at, plain.push_back(span);
      span.out = fastOut.data() + at, fast.push_back(span);
      at += n + 2;
    }
    const bool plainFailed = PlainSpans(plain);
    bool failed = false;
    try {
      ShadeSpans(fast);
    } catch (const PlatformError&) {
      failed = true;
    }
    failures += failed;
    ASSERT_EQ(failed, plainFailed) << "batch " << batch;
    ASSERT_EQ(fastOut, plainOut) << "batch " << batch;
  }
  EXPECT_GT(failures, 300);
  EXPECT_LT(failures, 2500);
}

// Spans that stay within the bytes, long and short, their pixels one by
// one against the plain sums.
TEST(ShadeSpans, PixelByPixelAsThePlainSums) {
  RandomGenerator rng;
  rng.seed = 5;
  auto channel = [&](int n, float& start, float& step) {
    start = rng.next(256000) / 1000.0f;
    step = n > 1 ? (rng.next(256000) / 1000.0f - start) / float(n - 1 + rng.next(3)) : 0.0f;
  };
  for (int i = 0; i < 3000; ++i) {
    const int n = 1 + (rng.next(3) == 0 ? rng.next(4) : rng.next(500));
    std::vector<Bgr> out(std::size_t(n), kWhite);
    ShadedSpan span{out.data(), n, {}, {}};
    channel(n, span.start.b, span.step.b), channel(n, span.start.g, span.step.g);
    channel(n, span.start.r, span.step.r);
    ASSERT_FALSE(PlainSpans({span})) << "span " << i;
    for (int k = 0; k < n; ++k) ASSERT_EQ(ShadedPixel(span.start, span.step, k), out[std::size_t(k)]) << i;
  }
}

}  // namespace
}  // namespace ol
