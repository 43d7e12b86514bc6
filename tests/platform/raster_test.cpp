/*
 * Tests the Raster pixel store and the drawing routines over it: resizing, copying and assignment,
 * checked row access, the row table, cropping, atlas cells, lines, fills, pixel reads and
 * CopyRect. Rect values are written left, top, right, bottom, with right and bottom exclusive. The
 * CopyRect tests compare against per-pixel formulas written in the tests themselves, over
 * clipping, stretching, shrinking and copies within one raster.
 */
#include "platform/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>

#include "platform/canvas.h"

namespace ol {
namespace {

TEST(Raster, NewAndGrownAreasAreWhite) {
  Raster r(3, 2);
  EXPECT_EQ(r.at(2, 1), kWhite);
  r.at(0, 0) = Bgr{1, 2, 3};
  r.at(2, 1) = Bgr{4, 5, 6};
  // setSize keeps the pixels in the overlap of the old and new sizes and makes every new pixel
  // white.
  r.setSize(5, 4);
  EXPECT_EQ(r.at(0, 0), (Bgr{1, 2, 3}));
  EXPECT_EQ(r.at(2, 1), (Bgr{4, 5, 6}));
  EXPECT_EQ(r.at(4, 3), kWhite);
  r.setSize(1, 1);
  EXPECT_EQ(r.at(0, 0), (Bgr{1, 2, 3}));
  r.setSize(0, 3);  // no columns to keep: nothing is copied
  // After the zero-column step the raster held nothing, so growing again yields only white.
  r.setSize(2, 3);
  EXPECT_EQ(r.at(0, 0), kWhite);
}

// Copies take every pixel whatever the target held: another size, the same
// number of pixels in other rows, nothing, or the raster itself.
TEST(Raster, CopiesHoldTheSourceWhateverTheTargetHeld) {
  Raster source(3, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 3; ++x)
      source.at(x, y) = Bgr{std::uint8_t(x), std::uint8_t(y), std::uint8_t(x * y + 7)};
  const Raster copied = source;
  EXPECT_EQ(copied, source);
  // The targets are empty, larger, 4x3 (the same 12 pixels as the 3x4 source but a different
  // shape) and the exact source size; each is a fresh copy taken from the list.
  for (Raster target : {Raster(), Raster(5, 5, kBlack), Raster(4, 3, kBlack), Raster(3, 4, kBlack)}) {
    target = source;
    EXPECT_EQ(target, source) << target.width() << "x" << target.height();
    EXPECT_EQ(target.width(), 3);
  }
  Raster self = source;
  const Raster& alias = self;
  // Assigning a raster to itself through a reference must leave its pixels intact.
  self = alias;
  EXPECT_EQ(self, source);
  Raster emptied = source;
  emptied = Raster();
  EXPECT_TRUE(emptied.empty());
  const Raster filled(2, 3, Bgr{1, 2, 3});
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 2; ++x) EXPECT_EQ(filled.at(x, y), (Bgr{1, 2, 3}));
}

TEST(Raster, AccessOutsideTheLimitsRaises) {
  struct Case {
    int width, x;
    bool raises;
  };
  // Indexing past the end raises even at widths above 32768, so the check covers the full int
  // range rather than a 16-bit one.
  for (Case c : {Case{4, -1, true}, Case{4, 4, true}, Case{4, 3, false}, Case{32768, 32767, false},
                 Case{32769, 32768, true}}) {
    Raster r(c.width, 1);
    if (c.raises)
      EXPECT_THROW(r.row(0)[c.x], PlatformError) << c.width << " " << c.x;
    else
      EXPECT_NO_THROW(r.row(0)[c.x]);
  }
  Raster r(2, 2);
  EXPECT_THROW(r.scanLine(2), PlatformError);
  // When scanLine(-1) raises, the error must be of kind Range with the text "Range check error".
  try {
    r.scanLine(-1);
  } catch (const PlatformError& e) {
    EXPECT_EQ(e.kind(), ErrorKind::Range);
    EXPECT_STREQ(e.what(), "Range check error");
  }
}

TEST(Raster, RowTableHoldsAtMost15001Rows) {
  // Row 15000 is the last valid index of a full table; a raster one row taller than kTableRows is
  // refused at construction.
  Raster ok(1, kTableRows), tall(1, kTableRows + 1);
  RowTable table(ok);
  EXPECT_NO_THROW(table[15000][0]);
  EXPECT_THROW(table[15001], PlatformError);
  EXPECT_THROW(RowTable{tall}, PlatformError);
  Raster big(1, 70000);
  // With the second argument given, a 70000-row raster builds a table without raising.
  EXPECT_NO_THROW((RowTable{big, 65536 + 10000}));
}

TEST(Raster, CropTakesTheRectangleFromTheFirstCorner) {
  Raster r(6, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) r.at(x, y) = Bgr{std::uint8_t(x), std::uint8_t(y), 0};
  Raster a = r;
  // Corners (1,1) and (4,3) give a 3x2 result whose first pixel is source (1,1), i.e. Bgr{1,1,0}.
  CropBitmap(a, 1, 1, 4, 3);
  EXPECT_EQ(a.width(), 3);
  EXPECT_EQ(a.height(), 2);
  EXPECT_EQ(a.at(0, 0), (Bgr{1, 1, 0}));
  Raster b = r;
  CropBitmap(b, 2, 2, 0, 1);  // second corner above-left: still copied from (2, 2)
  EXPECT_EQ(b.width(), 2);
  EXPECT_EQ(b.height(), 1);
  // Corners (2,2) and (0,1) give width |2-0| = 2 and height |2-1| = 1, so pixel (1,0) comes from
  // source (3,2).
  EXPECT_EQ(b.at(1, 0), (Bgr{3, 2, 0}));
  Raster c = r;
  // Equal x coordinates give zero width and an empty raster.
  CropBitmap(c, 2, 1, 2, 3);
  EXPECT_TRUE(c.empty());
}

TEST(Raster, AtlasCellCopiesOnlyTheCellArea) {
  Raster atlas(4, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) atlas.at(x, y) = Bgr{std::uint8_t(10 * x + y), 0, 0};
  Raster dst(3, 3);
  // Cell (1,1) of 2x2 cells starts at atlas (2,2), so dst (0,0) holds 10*2+2 = 22 and dst (1,1)
  // holds 33; dst (2,2) lies outside the cell and stays white.
  CopyAtlasCell(atlas, dst, 2, 2, 1, 1);
  EXPECT_EQ(dst.at(0, 0).b, 22);
  EXPECT_EQ(dst.at(1, 1).b, 33);
  EXPECT_EQ(dst.at(2, 2), kWhite);
  CopyAtlasCell(atlas, dst, 2, 2, 0, 0);
  EXPECT_EQ(dst.at(1, 0).b, 10);
}

TEST(Canvas, LinesLeaveOutTheEndPointAndClip) {
  Raster r(5, 5);
  // The end point (4,0) is left out, so only x = 0..3 turn black.
  DrawLine(r, 0, 0, 4, 0, kBlack);
  EXPECT_EQ(r.at(3, 0), kBlack);
  EXPECT_EQ(r.at(4, 0), kWhite);
  DrawLine(r, -3, 2, 9, 2, kBlack);
  EXPECT_EQ(r.at(0, 2), kBlack);
  EXPECT_EQ(r.at(4, 2), kBlack);
  // Right edge 2 is exclusive and the rectangle is clipped to the raster, so columns 0 and 1 of
  // rows 3 and 4 are filled.
  FillRect(r, Rect{-2, 3, 2, 99}, Bgr{9, 9, 9});
  EXPECT_EQ(r.at(1, 4), (Bgr{9, 9, 9}));
  EXPECT_EQ(r.at(2, 4), kWhite);
  Canvas c(r);
  // A read outside the raster gives -1; a white pixel reads 0xFFFFFF.
  EXPECT_EQ(c.pixel(-1, 0), -1);
  EXPECT_EQ(c.pixel(4, 4), 0xFFFFFF);
}

TEST(Canvas, StretchCopyRepeatsPixels) {
  Raster src(2, 1), dst(4, 2);
  src.at(0, 0) = kBlack;
  // Nearest sampling: dst x = 1 takes source x = 1*2/4 = 0 (black), x = 2 takes source x = 1
  // (white); both dst rows repeat the single source row.
  CopyRect(dst, Rect{0, 0, 4, 2}, src, Rect{0, 0, 2, 1});
  EXPECT_EQ(dst.at(1, 1), kBlack);
  EXPECT_EQ(dst.at(2, 0), kWhite);
}

// Unscaled copies, clipped on every side of both rasters, give the pixels of
// the copy as written: dst (x, y) := src (s.left + x - d.left, s.top + y - d.top)
// wherever both lie inside.
TEST(Canvas, UnscaledCopyClipsOnEverySide) {
  Raster src(9, 7);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) src.at(x, y) = Bgr{std::uint8_t(x), std::uint8_t(y), 7};
  for (Rect d :
       {Rect{0, 0, 9, 7}, Rect{-3, -2, 4, 4}, Rect{5, 3, 12, 9}, Rect{2, 1, 3, 2}, Rect{-20, 0, -13, 5}})
    for (auto at : {std::pair{0, 0}, std::pair{-4, 2}, std::pair{6, -1}, std::pair{3, 5}}) {
      // The source rectangle has the destination's size, so no scaling takes place and only
      // clipping decides which pixels move.
      const Rect s{at.first, at.second, at.first + d.width(), at.second + d.height()};
      Raster dst(8, 6), expected(8, 6);
      CopyRect(dst, d, src, s);
      for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
          const int sx = s.left + x - d.left, sy = s.top + y - d.top;
          const bool inside = x >= d.left && x < d.right && y >= d.top && y < d.bottom && sx >= 0 && sx < 9 &&
                              sy >= 0 && sy < 7;
          if (inside) expected.at(x, y) = src.at(sx, sy);
        }
      EXPECT_EQ(dst, expected) << d.left << "," << d.top << " from " << at.first << "," << at.second;
    }
}

// Unscaled, stretched and shrunk copies hanging over every edge of both
// rasters, and an overlapping copy within one raster, against the plain
// per-pixel formula.
TEST(Canvas, CopyRectMatchesThePlainFormula) {
  // Reference copy: each destination pixel inside both the rectangle and dst takes source (s.left
  // + (x-d.left)*sw/dw, s.top + (y-d.top)*sh/dh), skipped if that lies outside src. With d =
  // {0,0,19,19} and s = {3,3,21,21}, x = 18 reads source x 3 + 18*18/19 = 20.
  auto plain = [](Raster& dst, Rect d, const Raster& src, Rect s) {
    const int dw = d.width(), dh = d.height(), sw = s.width(), sh = s.height();
    // A rectangle of zero or negative width or height copies nothing, as the {0,0,0,5} case
    // checks.
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0) return;
    for (int y = std::max(d.top, 0); y < std::min(d.bottom, dst.height()); ++y) {
      const int sy = s.top + int(std::int64_t(y - d.top) * sh / dh);
      if (sy < 0 || sy >= src.height()) continue;
      for (int x = std::max(d.left, 0); x < std::min(d.right, dst.width()); ++x) {
        const int sx = s.left + int(std::int64_t(x - d.left) * sw / dw);
        if (sx >= 0 && sx < src.width()) dst.at(x, y) = src.at(sx, sy);
      }
    }
  };
  Raster src(23, 17);
  for (int y = 0; y < 17; ++y)
    for (int x = 0; x < 23; ++x)
      src.at(x, y) = Bgr{std::uint8_t(x * 11), std::uint8_t(y * 13), std::uint8_t(x ^ y)};
  const std::pair<Rect, Rect> cases[] = {
      {Rect{0, 0, 23, 17}, Rect{0, 0, 23, 17}},    {Rect{-5, -3, 10, 9}, Rect{-5, -3, 10, 9}},
      {Rect{4, 2, 30, 25}, Rect{-7, 6, 19, 29}},   {Rect{0, 0, 19, 19}, Rect{3, 3, 21, 21}},
      {Rect{-2, 1, 40, 16}, Rect{0, 0, 23, 17}},   {Rect{5, 5, 9, 9}, Rect{-10, -10, 30, 30}},
      {Rect{10, 0, 33, 17}, Rect{-13, 0, 10, 17}}, {Rect{0, 0, 0, 5}, Rect{0, 0, 3, 3}},
      {Rect{2, 1, 23, 17}, Rect{0, 0, 21, 16}},
  };
  for (const auto& [d, s] : cases) {
    Raster got(19, 15), expected(19, 15);
    // Both start from a non-white fill so pixels the copy must not touch stay visible.
    got.fill(Bgr{1, 2, 3}), expected.fill(Bgr{1, 2, 3});
    CopyRect(got, d, src, s);
    plain(expected, d, src, s);
    EXPECT_EQ(got, expected) << d.left << "," << d.top << " from " << s.left << "," << s.top;
    Raster same = src, sameExpected = src;
    // The reference reads from the raster it writes, rows top to bottom and pixels left to right,
    // so CopyRect must match that walk even where it reads pixels it has already overwritten.
    CopyRect(same, d, same, s);
    plain(sameExpected, d, sameExpected, s);
    EXPECT_EQ(same, sameExpected) << "within one raster " << d.left << "," << d.top;
  }
}

}  // namespace
}  // namespace ol
