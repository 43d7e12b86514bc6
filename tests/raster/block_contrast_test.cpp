#include "raster/block_contrast.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

namespace ol {
namespace {

struct CountingDisplay : ProgressDisplay {
  int shows = 0;
  void show(int) override { ++shows; }
};

Raster Grey(int w, int h, std::uint8_t v) {
  Raster r(w, h);
  r.fill(Bgr{v, v, v});
  return r;
}

TEST(BlockContrast, RunningLevelAlongABlockRow) {
  test::TestRun run;
  Raster r = Grey(20, 10, 100);
  BlockContrast(r, 100, run.ctx);
  // level 127 -> 114: 100 + 50 x -14 div 100 = 93; then 114 -> 107 on the
  // second block's own mean 100: 100 - 3 = 97. The second pass starts at (5, 5).
  EXPECT_EQ(r.at(0, 0).g, 93);
  EXPECT_EQ(r.at(4, 9).g, 93);
  EXPECT_EQ(r.at(10, 0).g, 97);
  EXPECT_NE(r.at(5, 5).g, 93);
}

TEST(BlockContrast, ColumnsBeyondTheLastWholeBlockStay) {
  test::TestRun run;
  Raster r = test::MakeTestPicture(104, 25), before = r;
  BlockContrast(r, 60, run.ctx);
  for (int y = 0; y < 25; ++y)
    for (int x = 100; x < 104; ++x) ASSERT_EQ(r.at(x, y), before.at(x, y));
  EXPECT_FALSE(r.at(99, 19) == before.at(99, 19));
}

TEST(BlockContrast, PassesCoverTheirBlocksOfA25x25Picture) {
  test::TestRun run;
  Raster r = Grey(25, 25, 100);
  BlockContrast(r, 100, run.ctx);
  EXPECT_EQ(r.at(0, 0).g, 93);  // pass 1 only
  EXPECT_NE(r.at(5, 5).g, 93);  // pass 2 too
  EXPECT_NE(r.at(24, 24).g, 100);
  EXPECT_EQ(r.at(24, 0).g, 100);  // neither pass
}

// A picture smaller than a block is adjusted around its own pixels' mean.
TEST(BlockContrast, PictureSmallerThanABlock) {
  test::TestRun run;
  for (auto [w, h] : {std::pair{5, 5}, std::pair{1, 1}, std::pair{1, 30}, std::pair{30, 1}, std::pair{12, 12}}) {
    Raster r = Grey(w, h, 100);
    BlockContrast(r, 100, run.ctx);
    EXPECT_EQ(r.at(0, 0).g, 93) << w << "x" << h;
  }
}

TEST(BlockContrast, ProgressOnlyAtTwentyPercentOfAFullRender) {
  struct Case {
    int percent;
    bool preview;
    bool shows;
  };
  for (Case c : {Case{20, false, true}, Case{50, false, false}, Case{20, true, false}}) {
    test::TestRun run;
    CountingDisplay d;
    run.channel.setDisplay(&d);
    run.flags.Processing = true;
    run.ctx.preview = c.preview;
    Raster r = test::MakeTestPicture(60, 60);
    BlockContrast(r, c.percent, run.ctx);
    // 6 block rows, then 5 of which the last ends the display
    EXPECT_EQ(d.shows, c.shows ? 6 + 4 : 0) << c.percent;
  }
}

// In the preview only the second pass polls, after every block.
TEST(BlockContrast, AbortStopsAfterTheFirstBlockOfPassTwo) {
  test::TestRun run, plain;
  run.ctx.preview = plain.ctx.preview = true;
  run.flags.AbortRequested = true;
  Raster r = test::MakeTestPicture(40, 40), full = r;
  BlockContrast(r, 60, run.ctx);
  BlockContrast(full, 60, plain.ctx);
  EXPECT_EQ(r.at(10, 10), full.at(10, 10));  // pass 2, first block
  EXPECT_EQ(r.at(39, 39), full.at(39, 39));  // pass 1 only
  EXPECT_FALSE(r.at(20, 20) == full.at(20, 20));
}

}  // namespace
}  // namespace ol
