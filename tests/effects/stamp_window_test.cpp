#include "effects/paint/stamp_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

#include "effects/paint/random_strokes.h"
#include "raster/row_loops.h"
#include "tests/effects/paint_fixtures.h"
#include "tests/raster/photo_fixture.h"
#include "tests/test_support.h"

namespace ol {
namespace {

// The walks as plain loops over every brush pixel, as the painter ran them
// before the runs.
struct Reference {
  const Raster &src, &brush;
  int px, py, cx;
  int side() const { return brush.width(); }
  int t(int i, int j) const { return brush.at(i, j).r; }
  bool inner(int x, int y) const { return x >= 1 && x <= src.width() - 2 && y >= 1 && y <= src.height() - 2; }
  static int Distance(Bgr a, Bgr b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
  }

  PaintSums sums(const Raster& dst) const {
    PaintSums s;
    for (int i = 0; i < side(); ++i)
      for (int j = 0; j < side(); ++j) {
        const int x = px + i - cx, y = py + j - cx;
        if (t(i, j) >= 250 || !inner(x, y)) continue;
        const Bgr p = src.at(x, y);
        s.r += p.r, s.g += p.g, s.b += p.b, ++s.count;
        if (i < 2 * cx && j < 2 * cx) s.error += Distance(p, dst.at(x, y));
      }
    return s;
  }

  void stamp(Raster& patch, const Raster& dst, Bgr mean) const {
    CopyRect(patch, Rect{0, 0, patch.width(), patch.height()}, dst, Rect{px - cx, py - cx, px + cx, py + cx});
    for (int i = 1; i < std::min(patch.width(), side()) - 1; ++i)
      for (int j = 1; j < std::min(patch.height(), side()) - 1; ++j) {
        if (t(i, j) >= 250) continue;
        Bgr& p = patch.at(i, j);
        const int w = t(i, j);
        p = Bgr{std::uint8_t((p.b * w + mean.b * (255 - w)) >> 8),
                std::uint8_t((p.g * w + mean.g * (255 - w)) >> 8),
                std::uint8_t((p.r * w + mean.r * (255 - w)) >> 8)};
      }
  }

  std::int64_t errorAfter(const Raster& patch) const {
    std::int64_t e = 0;
    for (int i = 0; i < side(); ++i)
      for (int j = 0; j < side(); ++j)
        if (t(i, j) < 250 && inner(px + i - cx, py + j - cx))
          e += Distance(src.at(px + i - cx, py + j - cx), patch.at(i, j));
    return e;
  }
};

// Brush values around the paint limit, in patches and single pixels.
Raster MakeBrush(int side, unsigned seed) {
  Raster brush(side, side);
  RandomGenerator g;
  g.seed = seed;
  const int values[] = {0, 17, 128, 248, 249, 250, 251, 255};
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) {
      const bool disc = (i - side / 2) * (i - side / 2) + (j - side / 2) * (j - side / 2) < side * side / 5;
      const std::uint8_t t = std::uint8_t(disc && g.next(4) != 0 ? g.next(250) : values[g.next(8)]);
      brush.at(i, j) = Bgr{std::uint8_t(255 - t), std::uint8_t(t / 2), t};
    }
  return brush;
}

bool SameSums(const PaintSums& a, const PaintSums& b) {
  return a.r == b.r && a.g == b.g && a.b == b.b && a.count == b.count && a.error == b.error;
}

// A brush of paint only, in long runs.
Raster MakeSolidBrush(int side, unsigned seed) {
  Raster brush(side, side);
  RandomGenerator g;
  g.seed = seed;
  for (int j = 0; j < side; ++j)
    for (int i = 0; i < side; ++i) brush.at(i, j).r = std::uint8_t(g.next(250));
  return brush;
}

// Every walk of one trial window against the plain loops: the sums, the
// patch made in parts (odd sides) or the paint laid on the canvas (even
// sides), the stamp made whole for a kept trial, the error after judged
// from the canvas, and the drawing.
void CheckWindow(const Raster& src, const Raster& dst, const Raster& brushPicture, const BrushRuns& runs,
                 int px, int py) {
  const int side = brushPicture.width(), cx = side >> 1, w = src.width(), h = src.height();
  const Reference ref{src, brushPicture, px, py, cx};
  const TrialWindow window(px - cx, py - cx, side, w, h);
  const PaintSums expected = ref.sums(dst),
                  got = SumsUnderPaint(src, RowSums(src), dst, runs, window, 2 * cx);
  ASSERT_TRUE(SameSums(expected, got)) << w << "x" << h << " side " << side << " at " << px << "," << py;
  if (side == 1) return;  // copies nothing; the painters' brushes are 5 pixels or more
  const Bgr mean{std::uint8_t(px * 7), std::uint8_t(py * 5), 200};
  const Raster noise = test::MakeNoise(side, side, 9);
  Raster expectedPatch = noise;
  ref.stamp(expectedPatch, dst, mean);
  const Rect from{px - cx, py - cx, px + cx, py + cx};
  Raster expectedDst = dst;
  CopyRect(expectedDst, Rect{px - cx, py - cx, px - cx + side, py - cx + side}, expectedPatch,
           Rect{0, 0, side, side});
  if (side % 2 == 1) {
    const Rect copied = CopiedPart(from, side, w, h);
    Raster patch = noise;
    MakePatchPart(patch, dst, runs, from, mean, copied);
    for (const Rect& part : PartsAround(copied, side)) LayPaintPart(patch, runs, mean, part);
    ASSERT_EQ(patch, expectedPatch) << side << " at " << px << "," << py;
    // A part of the copied pixels alone, the rest untouched.
    const Rect part{copied.left + 1, copied.top, copied.right, copied.bottom - 2};
    Raster partly = noise;
    MakePatchPart(partly, dst, runs, from, mean, part);
    for (int j = 0; j < side; ++j)
      for (int i = 0; i < side; ++i) {
        const bool inside = i >= part.left && i < part.right && j >= part.top && j < part.bottom;
        ASSERT_EQ(partly.at(i, j), (inside ? expectedPatch : noise).at(i, j)) << i << "," << j;
      }
    Raster put = dst;
    PutAt(put, px - cx, py - cx, patch);
    ASSERT_EQ(put, expectedDst);
    // The pixels the copy leaves right of and below the centre never reach
    // the canvas, so the painter lays no paint on them.
    Raster marked = patch;
    for (int j = cx + 1; j < side; ++j)
      for (int i = cx + 1; i < side; ++i)
        if (i < copied.left || i >= copied.right || j < copied.top || j >= copied.bottom)
          marked.at(i, j) = Bgr{1, 2, 3};
    Raster putMarked = dst;
    PutAt(putMarked, px - cx, py - cx, marked);
    ASSERT_EQ(putMarked, expectedDst) << side << " at " << px << "," << py;
    if (from.left >= 0 && from.top >= 0 && from.right <= w && from.bottom <= h) {
      Raster made = noise;  // a raster used before
      MakeStamp(made, dst, runs, from, mean);
      ASSERT_EQ(made, expectedPatch) << "made, " << side << " at " << px << "," << py;
    }
  } else {
    Raster laid = dst;
    LayPaintAt(laid, runs, px - cx, py - cx, mean);
    ASSERT_EQ(laid, expectedDst) << "laid on the canvas, " << side << " at " << px << "," << py;
    Raster made = noise, put = dst;
    MakeStamp(made, dst, runs, from, mean);
    PutAt(put, px - cx, py - cx, made);
    ASSERT_EQ(put, expectedDst) << "made, " << side << " at " << px << "," << py;
  }
  const std::int64_t error = ref.errorAfter(expectedPatch);
  for (std::int64_t limit : {error - 1, error, error + 1, std::int64_t{0}})
    ASSERT_EQ(BelowUnderLaidPaint(src, dst, runs, window, mean, limit), error < limit)
        << side << " at " << px << "," << py << " limit " << limit;
}

// A brush whose row j paints a run of j + 1 pixels from column j mod 5:
// every run length and byte phase the walks split into chunks.
Raster MakeLadderBrush(int side, unsigned seed) {
  Raster brush(side, side);
  brush.fill(kWhite);
  RandomGenerator g;
  g.seed = seed;
  for (int j = 0; j < side; ++j)
    for (int i = j % 5; i < std::min(side, j % 5 + j + 1); ++i) brush.at(i, j).r = std::uint8_t(g.next(250));
  return brush;
}

// Paint on two bands of rows, none above, between or below them; or none
// at all.
Raster MakeBandedBrush(int side, bool empty) {
  Raster brush = MakeSolidBrush(side, unsigned(side));
  for (int j = 0; j < side; ++j) {
    const bool band = (j >= side / 4 && j < side / 2) || (j >= 3 * side / 4 && j < side - 2);
    if (empty || !band)
      for (int i = 0; i < side; ++i) brush.at(i, j) = kWhite;
  }
  return brush;
}

void CheckWindows(const Raster& src, const Raster& dst, const Raster& brushPicture, int xStep, int yStep) {
  BrushRuns runs;
  runs.build(brushPicture);
  for (int py = 0; py < src.height(); py += yStep)
    for (int px = 0; px < src.width(); px += xStep) {
      CheckWindow(src, dst, brushPicture, runs, px, py);
      if (::testing::Test::HasFatalFailure()) return;
    }
}

// Windows all over small and tiny pictures, hanging over every edge, of
// even and odd sides, and brushes of long runs and of every run length;
// the patch starts with left-over pixels, which the copy keeps where the
// window leaves the picture.
void CheckAllWindows() {
  struct Picture {
    int w, h;
  };
  for (Picture pic :
       {Picture{53, 41}, Picture{1, 1}, Picture{2, 3}, Picture{3, 3}, Picture{9, 30}, Picture{10, 12}}) {
    const Raster src = test::MakeTestPicture(pic.w, pic.h), dst = test::MakeNoise(pic.w, pic.h, 4);
    for (int side : {1, 2, 3, 5, 16, 17, 24, 41}) {
      CheckWindows(src, dst, MakeBrush(side, unsigned(side)), 2, 3);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }
  const Raster src = test::MakeNoise(120, 80, 2), dst = test::MakeNoise(120, 80, 3);
  for (int side : {16, 17}) {
    for (bool empty : {false, true}) CheckWindows(src, dst, MakeBandedBrush(side, empty), 5, 3);
    if (::testing::Test::HasFatalFailure()) return;
  }
  for (int side : {40, 64, 67}) {
    CheckWindows(src, dst, MakeSolidBrush(side, unsigned(side)), 5, 7);
    if (::testing::Test::HasFatalFailure()) return;
    CheckWindows(src, dst, MakeLadderBrush(side, unsigned(side)), 5, 7);
    if (::testing::Test::HasFatalFailure()) return;
  }
  // The largest brush on flat pictures far apart: the 16-bit lanes of a
  // run's sums stay clear of their limit.
  Raster white(520, 520), black(520, 520);
  white.fill(kWhite), black.fill(kBlack);
  const Raster largest = MakeSolidBrush(501, 5);
  BrushRuns runs;
  runs.build(largest);
  CheckWindow(white, black, largest, runs, 250, 250);
  if (::testing::Test::HasFatalFailure()) return;
  CheckWindow(black, white, largest, runs, 260, 255);
}

// The 256-bit walks and the 16-byte ones alike.
TEST(StampWindow, WalksMatchThePlainLoops) {
  for (bool wide : {true, false}) {
    wideStampWalks = wide;
    CheckAllWindows();
    wideStampWalks = true;
    if (HasFatalFailure()) return;
  }
}

// Whole runs of the painter's main loop (initial phase, pastel, precision
// 255 over many small sides, a picture smaller than its brushes, thin
// pictures, a photograph, runs aborted at a message pump), on one thread
// and on eight, against the bytes the painter gave before its walks went
// over brush runs.
TEST(StampWindow, ThePaintersKeepTheirBytes) {
  struct Case {
    bool initial, pastel;
    int minSize, maxSize, precision, w, h;
    std::int64_t total;
    std::uint64_t fingerprint;
    bool photo = false;
    int abortAt = 0;  // the pump that sets the abort flag
  };
  const Case cases[] = {
      {true, false, 6, 40, 190, 97, 61, 200000, 0x9cad84bc0c284290},
      {false, true, 6, 40, 190, 97, 61, 200000, 0xb2e6dd7c078e9513},
      {false, false, 3, 25, 255, 97, 61, 200000, 0x9fc9e48d7a010997},
      {false, false, 6, 40, 190, 7, 5, 200000, 0x97281e8761eea497},
      {true, false, 3, 30, 190, 3, 90, 100000, 0x7d77c35abfd7b062},
      {false, true, 3, 30, 150, 110, 2, 100000, 0x6dbf563d04c7c699},
      // Most windows inside the picture, many stamps tried per brush.
      {true, false, 6, 50, 190, 331, 203, 4000000, 0x44899641d9c9fa3e},
      {false, true, 5, 33, 120, 300, 230, 3000000, 0xe485a297ae5bb78e},
      {true, false, 10, 200, 190, 200, 200, 1000000, 0x887e14356e9575c0, true},
      {false, true, 8, 60, 150, 240, 160, 1000000, 0x993cd0ca2831ed41, true},
      {true, false, 6, 40, 190, 97, 61, 200000, 0x79de3491af27b9f8, false, 40},
      {false, true, 6, 40, 190, 97, 61, 200000, 0xd5b8f83f56239c8c, false, 77},
      // Large enough for the rounds to be judged ahead on eight threads.
      {true, false, 6, 50, 190, 560, 480, 4000000, 0x855ce7a198bd9826},
      {false, true, 5, 33, 120, 560, 480, 3000000, 0x2a785c3710ed4783},
      {true, false, 6, 50, 190, 560, 480, 2000000, 0x322171128d6d325e, false, 100},
  };
  for (const Case& c : cases) {
    const Raster picture = c.photo ? test::GardenPhoto(c.w, c.h) : test::MakeTestPicture(c.w, c.h);
    StampSettings st;
    st.pastel = c.pastel;
    st.minSize = c.minSize;
    st.maxSize = c.maxSize;
    st.precision = c.precision;
    st.edgeIntensity = 60;
    st.acceptance = c.pastel ? c.precision * 150 / 100 + 640 : 2 * c.precision + 514;
    st.tolerance = (255 - c.precision) / 10;
    st.total = c.total;
    st.ground = ToBgr(c.pastel ? 0xF0FFFF : 0xF5FFFF);
    st.initial = c.initial;
    for (int threads : {1, 8}) {
      const std::int64_t threaded = std::exchange(threadedPixels, threads == 1 ? threadedPixels : 1);
      const Raster dst = test::WithThreads(threads, [&] {
        test::TestRun run;
        test::SetParams(run.settings, {6, 40, 20, 60, 190});
        run.random.seed = 99;
        int pumps = 0;
        run.ctx.pumpMessages = [&] { run.flags.AbortRequested |= ++pumps == c.abortAt; };
        Raster out(c.w, c.h);
        PaintStamps(picture, out, st, run.ctx);
        return out;
      });
      threadedPixels = threaded;
      EXPECT_EQ(test::Fingerprint(dst), c.fingerprint)
          << c.w << "x" << c.h << " " << c.pastel << " " << c.precision << " " << threads;
    }
  }
}

}  // namespace
}  // namespace ol
