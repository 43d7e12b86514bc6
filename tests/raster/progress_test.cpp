/*
 * Tests ProgressChannel. Percent spreads one percentage over all passes, each pass taking an equal
 * share. ShowProgress begins the display at step 0, shows percentages and ends it once step passes
 * total. It stays silent when idle or given zero passes.
 */
#include "raster/progress.h"

#include <gtest/gtest.h>

#include "tests/test_support.h"

#include <string>

namespace ol {
namespace {

using test::RecordingDisplay;

TEST(Progress, PercentFormula) {
  struct Case {
    int step, total, pass, passes, percent;
  };
  // Two passes give 50 points each: pass 2 at 99/100 is 50 + 49.5, truncated to 99; a zero total
  // counts its pass as complete.
  for (Case c : {Case{25, 50, 1, 1, 50}, Case{49, 50, 1, 1, 98}, Case{50, 50, 1, 2, 50},
                 Case{99, 100, 2, 2, 99}, Case{0, 0, 1, 2, 50}, Case{7, 0, 1, 1, 100}})
    EXPECT_EQ(ProgressChannel::Percent(c.step, c.total, c.pass, c.passes), c.percent)
        << c.step << "/" << c.total << " pass " << c.pass << "/" << c.passes;
}

TEST(Progress, StartShowsZeroAndEndRestores) {
  RecordingDisplay d;
  ProgressChannel ch(&d);
  ch.ShowProgress(true, 0, 50, 1, 1);
  EXPECT_TRUE(ch.running());
  ch.ShowProgress(true, 25, 50, 1, 1);
  // Step 101 past total 100 ends the display instead of showing a percentage.
  ch.ShowProgress(true, 101, 100, 1, 1);
  EXPECT_FALSE(ch.running());
  EXPECT_EQ(d.log, "begin 0 50 end ");
}

TEST(Progress, NothingWhileIdleOrWithoutPasses) {
  RecordingDisplay d;
  ProgressChannel ch(&d);
  ch.ShowProgress(false, 0, 50, 1, 1);
  // Zero passes shows nothing, even at step 0.
  ch.ShowProgress(true, 0, 50, 1, 0);
  EXPECT_EQ(d.log, "");
  ch.ShowProgress(true, 101, 100, 1, 1);  // an end call without a start still restores
  EXPECT_EQ(d.log, "end ");
  ch.ShowProgress(true, 0, 0, 1, 1);      // zero total: no division
  // A zero total begins and ends at once without showing a percentage.
  EXPECT_EQ(d.log, "end begin end ");
}

}  // namespace
}  // namespace ol
