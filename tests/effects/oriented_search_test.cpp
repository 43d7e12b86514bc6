/*
 * Checks OrientationSearch against PlainSearch, a brute-force reference, at every pixel of
 * photo-like, one-pixel-thin, tiny and flat pictures, on both the vector and the scalar path. It
 * also checks LayStroke and LayStrongStroke byte by byte against their blend formulas, for lengths
 * around multiples of 16. The globals vectorOrientationSearch and vectorStrokeBlend pick the path
 * under test, and both are set back to true at the end so later tests are unaffected.
 */
#include "effects/paint/oriented_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "effects/paint/stroke_blend.h"
#include "tests/effects/paint_fixtures.h"

namespace ol {
namespace {

using Values = std::array<std::vector<std::uint8_t>, kOrientations>;

// The search as the stroke engine states it: orientations in order, the
// mean over the paint cells with X <= W - 2 and Y <= H - 2, the error over
// the cells inside the picture, a brush taken only below the best so far.
TMatch PlainSearch(const Raster& src, const Values& values, int size, int x, int y) {
  // Cell (i, j) of a brush lies over pixel (x + i - half, y + j - half), so the brush is centred
  // on (x, y).
  const int w = src.width(), h = src.height(), half = size / 2;
  TMatch best;
  for (int o = 0; o < kOrientations; ++o) {
    auto t = [&](int i, int j) { return int(values[o][std::size_t(j) * size + i]); };
    int sr = 0, sg = 0, sb = 0, n = 0;
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i) {
        const int X = x + i - half, Y = y + j - half;
        // Brush values of 245 and up count as unpainted, and the mean leaves out the last column
        // and the last row of the picture.
        if (t(i, j) >= 245 || X < 0 || Y < 0 || X > w - 2 || Y > h - 2) continue;
        const Bgr p = src.at(X, Y);
        sr += p.r, sg += p.g, sb += p.b, ++n;
      }
    // A window with no painted cell gives a mean of 0 instead of dividing by zero.
    const int mr = n ? sr / n : 0, mg = n ? sg / n : 0, mb = n ? sb / n : 0;
    std::int32_t error = 0;
    // The error window runs from y - half to y + half - 1, clipped to the picture, so it covers
    // size rows for an even size.
    for (int Y = std::max(y - half, 0); Y <= std::min(h, y + half) - 1; ++Y)
      for (int X = std::max(x - half, 0); X <= std::min(w, x + half) - 1; ++X) {
        // Dark brush cells weigh most: t = 0 gives weight 255, and a summed difference of 32 then
        // adds 32 x 255 >> 5 = 255.
        const int weight = 255 - t(X - x + half, Y - y + half);
        const Bgr p = src.at(X, Y);
        if (weight > 10)
          error += ((std::abs(p.r - mr) + std::abs(p.g - mg) + std::abs(p.b - mb)) * weight) >> 5;
      }
    // The comparison is strict, so on a tie the earlier, lower orientation is kept.
    if (error < best.Error)
      best = TMatch{std::uint8_t(o), error, std::uint8_t(mr), std::uint8_t(mg), std::uint8_t(mb)};
  }
  return best;
}

// Ragged strokes: paint in a band that moves with the orientation, holes
// and white rows, one orientation all white.
Values RaggedBrushes(int size, unsigned seed) {
  RandomGenerator g;
  g.seed = seed;
  Values values;
  for (int o = 0; o < kOrientations; ++o)
    for (int j = 0; j < size; ++j)
      for (int i = 0; i < size; ++i) {
        // The paint band shifts with the orientation. For o = 4 and j = 8, the band centres on i =
        // 12. Rows with j % 7 == 3 are holes, and orientation 9 is entirely unpainted.
        const bool band = std::abs(i - j * o / 4 - o) < size / 3 && j % 7 != 3;
        values[o].push_back(o == 9 || !band ? std::uint8_t(245 + g.next(11)) : std::uint8_t(g.next(256)));
      }
  return values;
}

TEST(OrientationSearch, FindsThePlainSearchsMatchAtEveryPosition) {
  Raster flat(9, 7);
  flat.fill(Bgr{10, 200, 30});
  Values same;
  // Every orientation gets the same brush, so all errors tie and the result must be orientation 0.
  same.fill(RaggedBrushes(16, 4)[2]);  // ties everywhere: the lowest orientation wins
  const struct Case {
    Raster picture;
    int size;
    Values brushes;
  } cases[] = {
      {test::MakePhotoLike(41, 29, 1), 16, RaggedBrushes(16, 1)},
      {test::MakePhotoLike(40, 33, 2), 78, RaggedBrushes(78, 2)},
      {test::MakePhotoLike(1, 37, 3), 10, RaggedBrushes(10, 3)},
      {test::MakePhotoLike(37, 1, 3), 10, RaggedBrushes(10, 3)},
      {test::MakePhotoLike(2, 2, 5), 16, RaggedBrushes(16, 5)},
      {test::MakePhotoLike(23, 19, 6), 16, same},
      {flat, 10, RaggedBrushes(10, 7)},
  };
  for (const bool vector : {true, false})
    for (const Case& c : cases) {
      vectorOrientationSearch = vector;
      const BrushSet brushes = MakeBrushSet(c.size, c.brushes);
      // The vector path makes one row ready at a time and the scalar path four. With 37 rows, the
      // last scalar call enters rows 36 to 39.
      const int rows = vector ? 1 : 4;  // rows made ready at a time
      OrientationSearch search(c.picture, brushes, rows);
      for (int y = 0; y < c.picture.height(); ++y) {
        if (y % rows == 0) search.enterRows(y, y + rows - 1);
        for (int x = 0; x < c.picture.width(); ++x) {
          TMatch found;
          search.search(x, y, found);
          const TMatch plain = PlainSearch(c.picture, c.brushes, c.size, x, y);
          ASSERT_EQ(std::tie(found.Orientation, found.Error, found.Red, found.Green, found.Blue),
                    std::tie(plain.Orientation, plain.Error, plain.Red, plain.Green, plain.Blue))
              << c.picture.width() << "x" << c.picture.height() << " at " << x << "," << y << " vector "
              << vector;
        }
      }
    }
  vectorOrientationSearch = true;
}

TEST(StrokeBlend, LaysEachBrushValueAsThePlainFormula) {
  std::vector<std::uint8_t> t(256), paint(256), mark(256), row(256);
  for (int k = 0; k < 256; ++k)
    t[k] = std::uint8_t(k), paint[k] = std::uint8_t(k * 37 + 11), mark[k] = std::uint8_t(k * 91 + 5),
    row[k] = std::uint8_t(k * 53 + 200);
  for (const bool vector : {true, false})
    for (int n : {0, 1, 15, 16, 17, 31, 32, 33, 47, 100, 256})
      for (int cap : {240, 245}) {
        vectorStrokeBlend = vector;
        std::vector<std::uint8_t> laid = row, strong = row;
        LayStroke(laid.data(), t.data(), paint.data(), n, cap);
        LayStrongStroke(strong.data(), t.data(), paint.data(), mark.data(), n, cap);
        for (int k = 0; k < 256; ++k) {
          // For example, row 200, t 0 and paint 11 give 11 x 255 >> 8 = 10.
          const int painted = (row[k] * t[k] + paint[k] * (255 - t[k])) >> 8;
          // Only the first n bytes whose brush value is below cap are laid; every other byte keeps
          // its row value.
          const bool lays = k < n && t[k] < cap;
          ASSERT_EQ(laid[k], lays ? painted : row[k]) << n << " " << k;
          // The strong stroke averages the row with the mark, then averages that with the painted
          // value.
          ASSERT_EQ(strong[k], lays ? ((row[k] * 50 + mark[k] * 50) / 100 + painted) >> 1 : row[k])
              << n << " " << k;
        }
      }
  vectorStrokeBlend = true;
}

}  // namespace
}  // namespace ol
