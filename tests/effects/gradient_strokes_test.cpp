#include "effects/sketch/gradient_strokes.h"

#include <gtest/gtest.h>

#include "effects/sketch/angle_table.h"
#include "tests/test_support.h"

namespace ol {
namespace {

Raster Picture(int w, int h, bool (*dark)(int x, int y)) {
  Raster r(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) r.at(x, y) = dark(x, y) ? kBlack : kWhite;
  return r;
}

bool IsWhite(const Raster& r, int x, int y) { return r.at(x, y) == kWhite; }

TEST(AngleTable, UsesTheExactConstants) {
  const AngleTable& t = AngleTable::instance();
  EXPECT_EQ(t.at(0, 0), 3.14159);
  EXPECT_EQ(t.at(0, -255), 3.14159);
  EXPECT_EQ(t.at(1, 0), 1.5707);
  EXPECT_EQ(t.at(-1, 0), 1.5707);
  EXPECT_EQ(t.at(1, 1), static_cast<double>(atanl(1.0L) + 1.5707L));
  EXPECT_LT(t.at(255, 255), 3.14159);
  EXPECT_GT(t.at(255, -255), -0.0001);
}

TEST(StrokeRule, EdgePixelTakesTheFirstStepTwiceAndLastRowColumnStayClean) {
  Raster r(8, 8);
  StrokeCanvas canvas(r);
  // Horizontal: dx = Floor(cos(3.14159) k) = -k, dy = Floor(sin(3.14159) k) = 0.
  canvas.stroke(3, 3, cosl(3.14159L), sinl(3.14159L), 10, [](int k) { return 27 - k; });
  EXPECT_EQ(r.at(3, 3).g, 255 - 54);
  EXPECT_EQ(r.at(4, 3).g, 255 - 26);
  EXPECT_EQ(r.at(2, 3).g, 255 - 26);
  EXPECT_EQ(r.at(0, 3).g, 255 - 24);  // column 0 takes ink
  EXPECT_TRUE(IsWhite(r, 7, 3));      // the last column never does
  EXPECT_TRUE(IsWhite(r, 3, 2));
  Raster flat(4, 4);
  StrokeCanvas(flat).stroke(3, 3, 1.0L, 0.0L, 5, [](int) { return 40; });
  EXPECT_TRUE(IsWhite(flat, 3, 3));
}

struct EdgeCase {
  const char* name;
  bool (*dark)(int, int);
  bool (*inked)(int x, int y);  // where strokes may land; elsewhere white
};

TEST(DrawGradientStrokes, StrokesFollowTheEdges) {
  test::TestRun run;
  run.ctx.preview = true;
  const EdgeCase cases[] = {
      {"flat", [](int, int) { return false; }, [](int, int) { return false; }},
      {"vertical step", [](int x, int) { return x < 6; }, [](int x, int y) { return (x == 5 || x == 6) && y < 11; }},
      {"horizontal step", [](int, int y) { return y >= 6; }, [](int, int y) { return y == 5 || y == 6; }},
      {"diagonal", [](int x, int y) { return x > y; }, [](int, int) { return false; }},
  };
  for (const EdgeCase& c : cases) {
    Raster src = Picture(12, 12, c.dark), dst;
    DrawGradientStrokes(src, dst, 0, 180, 20, run.ctx);
    int inked = 0;
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 12; ++x) {
        if (!c.inked(x, y)) {
          EXPECT_TRUE(IsWhite(dst, x, y)) << c.name << " at " << x << "," << y;
        }
        inked += !IsWhite(dst, x, y);
      }
    if (c.inked(5, 5) || c.inked(6, 5)) {
      EXPECT_GT(inked, 0) << c.name;
    }
    EXPECT_TRUE(IsWhite(dst, 11, 5)) << c.name;
  }
}

TEST(DrawGradientStrokes, TinyPicturesStayWhite) {
  test::TestRun run;
  for (auto [w, h] : {std::pair{2, 9}, {9, 2}, {1, 1}}) {
    Raster src(w, h), dst;
    src.fill(kBlack);
    DrawGradientStrokes(src, dst, 0, 180, 20, run.ctx);
    EXPECT_EQ(dst.width(), w);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) EXPECT_TRUE(IsWhite(dst, x, y));
  }
}

}  // namespace
}  // namespace ol
