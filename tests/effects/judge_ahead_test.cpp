#include "effects/paint/judge_ahead.h"

#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace ol {
namespace {

// A judgement that tells the trial and the brush it was judged with.
StampJudgement Judged(int px, int py, const StampBrush& brush) {
  StampJudgement j;
  j.limit = std::int64_t{px} * 1000 + py;
  j.mean = Bgr{std::uint8_t(brush.side), 0, 0};
  j.kept = (px + py) % 3 == 0;
  return j;
}

std::shared_ptr<const StampBrush> BrushOfSide(int side) {
  auto brush = std::make_shared<StampBrush>();
  brush->side = side;
  return brush;
}

// The painting thread publishes groups of trials, drops some, changes the
// brush between groups and takes every other trial's judgement while the
// workers judge; each judgement is that of its own trial and brush.
TEST(JudgeAhead, EveryTrialTakesItsOwnJudgement) {
  for (int threads : {1, 4}) {
    JudgeAhead ahead(Judged);
    std::vector<StampJudgement> taken, expected;
#pragma omp parallel num_threads(threads)
    {
      if (omp_get_thread_num() == 0) {
        for (int group = 0; group < 300; ++group) {
          const auto brush = BrushOfSide(10 + group % 7);
          std::vector<std::int64_t> trials;
          for (int k = 0; k < 1 + group % 13; ++k) {
            const int px = group, py = k;
            trials.push_back(ahead.publish(px, py, brush));
            if (k % 4 == 3) ahead.flush();
          }
          ahead.flush();
          for (std::size_t k = 0; k < trials.size(); ++k) {
            if ((group + k) % 5 == 4) {
              ahead.drop(trials[k]);
              continue;
            }
            taken.push_back(ahead.take(trials[k]));
            expected.push_back(Judged(group, int(k), *brush));
          }
        }
        ahead.stop();
      } else {
        ahead.work();
      }
    }
    ASSERT_EQ(taken.size(), expected.size());
    for (std::size_t k = 0; k < taken.size(); ++k) {
      ASSERT_EQ(taken[k].limit, expected[k].limit) << threads << " " << k;
      ASSERT_EQ(taken[k].mean, expected[k].mean) << threads << " " << k;
      ASSERT_EQ(taken[k].kept, expected[k].kept) << threads << " " << k;
    }
  }
}

// Jobs published between trials run once each, on a worker or in finish(),
// and finish() returns only after the job has run.
TEST(JudgeAhead, JobsRunOnceBeforeFinishReturns) {
  for (int threads : {1, 4}) {
    JudgeAhead ahead(Judged);
    std::vector<int> runs(200, 0);
    int current = 0;
    const std::function<void()> job = [&] { ++runs[current]; };
    bool inOrder = true;
#pragma omp parallel num_threads(threads)
    {
      if (omp_get_thread_num() == 0) {
        const auto brush = BrushOfSide(9);
        for (current = 0; current < 200; ++current) {
          std::vector<std::int64_t> trials;
          for (int k = 0; k < current % 9; ++k) trials.push_back(ahead.publish(current, k, brush));
          ahead.flush();
          const std::int64_t item = ahead.publishJob(job);
          for (std::size_t k = 0; k < trials.size(); ++k)
            inOrder &= ahead.take(trials[k]).limit == Judged(current, int(k), *brush).limit;
          ahead.finish(item);
          inOrder &= runs[current] == 1;
        }
        ahead.stop();
      } else {
        ahead.work();
      }
    }
    EXPECT_TRUE(inOrder) << threads;
    EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), 200) << threads;
  }
}

}  // namespace
}  // namespace ol
