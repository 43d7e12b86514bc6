/*
 * Tests the per-channel selector Median256 and MedianFilter. MedianFilter is checked byte for byte
 * against ReferenceMedian on every window size from 1 to 12, on destinations of other sizes and on
 * a picture large enough to run threaded. Other tests cover the white bottom-right margin, the
 * padded row limit kRowPixels and progress through a Recorder display. They also check the
 * pumpMessages callback, aborts, a nested filter run inside a pump and that pumping happens
 * outside the OpenMP parallel region.
 */
#include "raster/median_filter.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/raster/pictures.h"
#include "tests/test_support.h"

namespace ol {
namespace {

using test::Grey;
using test::NoisePicture;
using test::Uniform;

void Draw(Raster& dst, const Raster& src, int left, int top) {
  for (int y = 0; y < src.height(); ++y)
    for (int x = 0; x < src.width(); ++x)
      if (left + x < dst.width() && top + y < dst.height()) dst.at(left + x, top + y) = src.at(x, y);
}

// The filter as a literal walk: the padded copy drawn four times, every
// window listed and handed to the selector.
Raster ReferenceMedian(const Raster& src, const Raster& dst, int size) {
  // Sizes clamp to 2..11, so size 1 acts as 2 and sizes above 11 act as 11, as checked further
  // down.
  const int n = std::clamp(size, 2, 11);
  Raster p1(src.width() + 2 * n, src.height() + 2 * n), p2(dst.width() + 2 * n, dst.height() + 2 * n);
  // Draw clips only at the right and bottom, and the draw at (n,n) overwrites the others. The
  // picture therefore sits at offset n, with its first n rows above it and its first n columns to
  // its left. The right and bottom margins keep the padded raster's initial pixels.
  Draw(p1, src, 0, 0), Draw(p1, src, 0, n), Draw(p1, src, n, 0), Draw(p1, src, n, n);
  std::vector<std::uint16_t> lists[3];
  for (auto& l : lists) l.resize(n * n);
  // Window origins run while origin + n is inside the padded raster; each window's result is
  // written at origin + n/2 in the padded output.
  for (int r = 0; r + n < p1.height(); ++r)
    for (int c = 0; c + n < p1.width(); ++c) {
      int lowest[3] = {255, 255, 255};
      for (int u = 0; u < n; ++u)
        for (int v = 0; v < n; ++v) {
          const Bgr p = p1.at(c + u, r + v);
          const int values[3] = {p.b, p.g, p.r};
          for (int ch = 0; ch < 3; ++ch) {
            lists[ch][u * n + v] = std::uint16_t(values[ch]);
            lowest[ch] = std::min(lowest[ch], values[ch]);
          }
        }
      int out[3];
      // The selector gets n*n - 1 as the highest index and the channel's minimum as the value to
      // start counting from.
      for (int ch = 0; ch < 3; ++ch) out[ch] = Median256(lists[ch], n * n - 1, lowest[ch]);
      p2.at(c + n / 2, r + n / 2) = Bgr{std::uint8_t(out[0]), std::uint8_t(out[1]), std::uint8_t(out[2])};
    }
  Raster result(dst.width(), dst.height());
  for (int y = 0; y < dst.height(); ++y)
    for (int x = 0; x < dst.width(); ++x) result.at(x, y) = p2.at(x + n, y + n);
  return result;
}

// dst is taken by value, so each call filters a fresh copy with its own TestRun context.
Raster Filtered(const Raster& src, int size, Raster dst) {
  test::TestRun run;
  MedianFilter(src, dst, size, 1, 1, run.ctx);
  return dst;
}
Raster Filtered(const Raster& src, int size) { return Filtered(src, size, Raster(src.width(), src.height())); }

TEST(Median256, SelectsOneBelowTheMiddle) {
  struct Case {
    std::vector<std::uint16_t> values;
    int high, start, expected;
  };
  for (const Case& c : {Case{{5, 9, 1, 7, 3, 8, 2, 6, 4}, 8, 1, 4},  // 4th of 9
                        Case{{9, 3, 7, 5}, 3, 3, 3},                  // the smallest of 4
                        Case{{0, 0, 0, 9}, 3, 5, 9},                  // counts below start are skipped
                        Case{{200, 200, 200, 200}, 3, 0, 200}})
    EXPECT_EQ(Median256(c.values, c.high, c.start), c.expected) << c.values[0] << " high " << c.high;
  // Both high indices reach the 256 at index 1, outside the 0..255 range the selector counts, and
  // both calls raise.
  const std::vector<std::uint16_t> wide = {1, 256, 3, 4};
  EXPECT_THROW(Median256(wide, 3, 0), PlatformError);
  EXPECT_THROW(Median256(wide, 4, 0), PlatformError);
}

TEST(MedianFilter, MatchesTheLiteralWalkOnEverySize) {
  // Pictures down to 1x1 meet windows far larger than themselves, so most window cells fall in the
  // margins.
  for (auto [w, h] : {std::pair{1, 1}, {1, 4}, {4, 1}, {2, 2}, {3, 3}, {5, 7}, {12, 9}, {23, 17}})
    for (int size = 1; size <= 12; ++size) {
      const Raster src = NoisePicture(w, h, w * 31 + h);
      EXPECT_EQ(Filtered(src, size), ReferenceMedian(src, src, size)) << w << "x" << h << " size " << size;
    }
}

TEST(MedianFilter, DstOfAnotherSizeKeepsItsSize) {
  const Raster src = NoisePicture(10, 10, 5);
  struct Case {
    int w, h, size;
    bool raises;
  };
  // Larger: the windows past the picture see its white margin, then white.
  // Smaller: fine while the padded result holds every window; past that the
  // filter raises and leaves Dst as it was.
  for (Case c : {Case{15, 12, 3, false}, Case{14, 10, 7, false}, Case{8, 8, 3, false}, Case{7, 7, 6, false},
                 Case{7, 10, 3, true}, Case{10, 7, 3, true}, Case{6, 10, 6, true}, Case{0, 0, 3, true}}) {
    // dst starts as noise so that leftover pixels, and a destination left as it was after raising,
    // show up.
    const Raster before = NoisePicture(c.w, c.h, 77);
    Raster dst = before;
    test::TestRun run;
    if (c.raises) {
      EXPECT_THROW(MedianFilter(src, dst, c.size, 1, 1, run.ctx), PlatformError) << c.w << "x" << c.h;
      EXPECT_EQ(dst, before);
    } else {
      MedianFilter(src, dst, c.size, 1, 1, run.ctx);
      // The reference reads `before` only for its size, and builds the expected picture at that
      // size.
      EXPECT_EQ(dst, ReferenceMedian(src, before, c.size)) << c.w << "x" << c.h;
    }
  }
}

TEST(MedianFilter, LargePicturesMatchTheLiteralWalk) {
  const Raster src = NoisePicture(301, 230, 9);  // big enough to run threaded
  for (int size : {3, 4})
    EXPECT_EQ(Filtered(src, size), ReferenceMedian(src, src, size)) << size;
}

TEST(MedianFilter, GreyCornerTurnsWhiteWhereMarginsOutnumberThePicture) {
  struct Case {
    int size, corner;
  };
  // The top-left corner stays 90 because the top and left margins hold copies of the picture; the
  // bottom-right corner sees the other margins and turns white from size 5.
  for (Case c : {Case{3, 90}, Case{4, 90}, Case{5, 255}, Case{6, 255}, Case{11, 255}}) {
    const Raster out = Filtered(Uniform(16, 12, 90), c.size);
    EXPECT_EQ(Grey(out, 15, 11), c.corner) << "size " << c.size;
    EXPECT_EQ(Grey(out, 0, 0), 90) << "size " << c.size;
  }
  const Raster src = NoisePicture(8, 8);
  // The clamp to 2..11 makes size 1 match size 2 and size 15 match size 11.
  EXPECT_EQ(Filtered(src, 1), Filtered(src, 2));
  EXPECT_EQ(Filtered(src, 15), Filtered(src, 11));
}

TEST(MedianFilter, PaddedRowsWiderThanTheRowViewRaise) {
  // A 3 x 3 window reads the padded source up to column width + 4.
  Raster fits(kRowPixels - 5, 1), wide(kRowPixels - 4, 1);
  test::TestRun run;
  EXPECT_NO_THROW(MedianFilter(fits, fits, 3, 1, 1, run.ctx));
  EXPECT_THROW(MedianFilter(wide, wide, 3, 1, 1, run.ctx), PlatformError);
}

// Logs each display call as text, so the order of begin, shown percentages and end can be
// compared.
struct Recorder : ProgressDisplay {
  std::string log;
  void begin() override { log += "begin "; }
  void show(int p) override { log += std::to_string(p) + " "; }
  void end() override { log += "end "; }
};

TEST(MedianFilter, ReportsPumpsAndStopsOnAbort) {
  const Raster src = NoisePicture(40, 300);
  const Raster before = NoisePicture(40, 300, 2);
  struct Case {
    bool preview;
    int abortAtPump;  // 0: never
    int pass, passes;
    bool changed;
    int pumps;
  };
  // Over 300 rows at size 3 on pass 2 of 2, the run pumps 6 times. In preview it never pumps. An
  // abort raised at pump k stops the run after k pumps with dst left unchanged.
  for (Case c : {Case{false, 0, 2, 2, true, 6}, Case{true, 0, 1, 1, true, 0}, Case{false, 1, 1, 1, false, 1},
                 Case{false, 3, 1, 1, false, 3}}) {
    test::TestRun run;
    Recorder display;
    run.channel.setDisplay(&display);
    run.flags.Processing = true;
    run.ctx.preview = c.preview;
    int pumps = 0;
    // Counts pumps and raises the abort flag at the chosen pump, so the filter sees it on its next
    // check.
    run.ctx.pumpMessages = [&] {
      if (++pumps == c.abortAtPump) run.flags.AbortRequested = true;
    };
    Raster dst = before;
    MedianFilter(src, dst, 3, c.pass, c.passes, run.ctx);
    EXPECT_EQ(dst != before, c.changed) << c.preview << " " << c.abortAtPump;
    EXPECT_EQ(pumps, c.pumps) << c.preview << " " << c.abortAtPump;
  }
  // An abort raised before the call stops at the first window row.
  test::TestRun run;
  run.flags.AbortRequested = true;
  Raster dst = before;
  MedianFilter(src, dst, 7, 1, 1, run.ctx);
  EXPECT_EQ(dst, before);
}

TEST(MedianFilter, OnlyTheLastPassEndsTheDisplay) {
  for (auto [pass, passes, ends] : {std::tuple{1, 2, false}, {2, 2, true}, {1, 1, true}}) {
    test::TestRun run;
    Recorder display;
    run.channel.setDisplay(&display);
    run.flags.Processing = true;
    Raster dst(30, 200);
    MedianFilter(NoisePicture(30, 200), dst, 5, pass, passes, run.ctx);
    EXPECT_EQ(display.log.find("end") != std::string::npos, ends) << pass << "/" << passes << ": " << display.log;
    // The first pass of a run opens the display and shows 0 before any other entry.
    if (pass == 1) {
      EXPECT_EQ(display.log.rfind("begin 0 ", 0), 0u) << display.log;
    }
  }
}

// A complete filter run inside the second pump has its own TestRun; the outer result must still
// equal an undisturbed run.
TEST(MedianFilter, AFilterRunInsideThePumpLeavesTheOuterResultAlone) {
  const Raster outer = NoisePicture(300, 240, 1), inner = NoisePicture(300, 240, 2);
  test::TestRun run;
  int pumps = 0;
  run.ctx.pumpMessages = [&] {
    if (++pumps != 2) return;
    test::TestRun nested;
    Raster innerDst(300, 240);
    MedianFilter(inner, innerDst, 3, 1, 1, nested.ctx);
  };
  Raster dst(300, 240);
  MedianFilter(outer, dst, 3, 1, 1, run.ctx);
  EXPECT_GE(pumps, 2);
  EXPECT_EQ(dst, Filtered(outer, 3));
}

TEST(MedianFilter, PumpsAndReportsOutsideItsParallelRegion) {
  const Raster src = NoisePicture(400, 300, 3);
  const int before = omp_get_max_threads();
  omp_set_num_threads(4);
  test::TestRun run;
  run.flags.Processing = true;
  int pumps = 0, pumpsInParallel = 0;
  run.ctx.pumpMessages = [&] {
    ++pumps;
    // Counts any pump made from inside an OpenMP parallel region; the test expects none while four
    // threads work.
    if (omp_in_parallel()) ++pumpsInParallel;
  };
  Raster dst(400, 300);
  MedianFilter(src, dst, 5, 1, 1, run.ctx);
  omp_set_num_threads(before);
  EXPECT_GE(pumps, 4);
  EXPECT_EQ(pumpsInParallel, 0);
  EXPECT_EQ(dst, Filtered(src, 5));
}

}  // namespace
}  // namespace ol
