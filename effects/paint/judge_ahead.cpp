#include "effects/paint/judge_ahead.h"

#include <immintrin.h>

#include <thread>
#include <utility>

namespace ol {
namespace {

// Some tens of microseconds, longer than most trials take.
constexpr int kSpins = 1024;

// A wait for a worker: spins briefly, then gives the core away.
void PauseOrYield(int& spins) {
  if (++spins < kSpins)
    _mm_pause();
  else
    std::this_thread::yield(), spins = 0;
}

}  // namespace

JudgeAhead::JudgeAhead(Judge judge)
    : judge_(std::move(judge)), entries_(std::make_unique<Entry[]>(kCapacity)) {}

void JudgeAhead::work() {
  for (std::int64_t i; claims_.claim(i);) {
    // The entry may hold a later trial by now; the one it holds is judged.
    Entry& e = at(i);
    int expected = kPublished;
    if (!e.state.compare_exchange_strong(expected, kClaimed, std::memory_order_acq_rel)) continue;
    run(e);
  }
}

void JudgeAhead::run(Entry& e) {
  if (e.job)
    (*e.job)();
  else
    e.judged = judge_(e.px, e.py, *e.brush);
  e.state.store(kDone, std::memory_order_release);
}

void JudgeAhead::stop() { claims_.stop(); }

std::int64_t JudgeAhead::publishJob(const std::function<void()>& job) {
  const std::int64_t i = staged_++;
  Entry& e = takeOver(i);
  e.brush = nullptr, e.job = &job;
  e.state.store(kPublished, std::memory_order_release);
  flush();
  return i;
}

// A published entry no worker has claimed is taken back; a claimed one is
// waited for.
JudgeAhead::Entry& JudgeAhead::takeOverBusy(Entry& e) {
  for (int spins = 0;;) {
    int state = e.state.load(std::memory_order_acquire);
    if (state == kFree || state == kDone) return e;
    if (state == kPublished && e.state.compare_exchange_weak(state, kFree, std::memory_order_acq_rel))
      return e;
    if (state != kClaimed) continue;
    PauseOrYield(spins);
  }
}

void JudgeAhead::finish(std::int64_t item) {
  Entry& e = at(item);
  for (int spins = 0;;) {
    int state = e.state.load(std::memory_order_acquire);
    if (state == kDone) return;
    if (state == kPublished && e.state.compare_exchange_strong(state, kClaimed, std::memory_order_acq_rel))
      return run(e);
    PauseOrYield(spins);
  }
}

// A brush is let go once every entry that held it holds a later trial: no
// worker judges with it any more. The newest brush held the trials up to
// the last one published, so its last trial is written when the next comes.
void JudgeAhead::hold(const std::shared_ptr<const StampBrush>& brush, std::int64_t trial) {
  lastHeld_ = brush.get();
  if (!held_.empty()) held_.back().lastTrial = trial - 1;
  while (!held_.empty() && held_.front().lastTrial + kCapacity <= trial) held_.pop_front();
  held_.push_back(HeldBrush{brush, trial});
}

void JudgeAhead::flush() {
  if (!dropped_.empty()) releaseDropped();
  if (flushed_ == staged_) return;
  flushed_ = staged_;
  lastUnjudged_ = flushed_;
  claims_.publishUpTo(staged_);
}

// A worker's judging under way is waited for about as long as a trial
// takes, then made again here.
StampJudgement JudgeAhead::takeUndone(std::int64_t trial) {
  Entry& e = at(trial);
  for (int spins = 0; spins < kSpins;) {
    int state = e.state.load(std::memory_order_acquire);
    if (state == kDone) return std::move(e.judged);
    if (state == kPublished && e.state.compare_exchange_strong(state, kClaimed, std::memory_order_acq_rel)) {
      run(e);  // no worker writes an entry it has not claimed
      return std::move(e.judged);
    }
    if (state == kClaimed && judgeLast(trial)) continue;
    _mm_pause();
    ++spins;
  }
  return judge_(e.px, e.py, *e.brush);
}

// While a worker judges the trial the painting thread waits for, it judges
// the last published trial no worker has claimed, from the far end the
// workers reach last. The workers claim in order: below a claimed trial
// none is left.
bool JudgeAhead::judgeLast(std::int64_t trial) {
  for (; lastUnjudged_ > trial; --lastUnjudged_) {
    Entry& e = at(lastUnjudged_ - 1);
    int state = e.state.load(std::memory_order_acquire);
    if (state == kClaimed) break;
    if (state != kPublished || !e.state.compare_exchange_strong(state, kClaimed, std::memory_order_acq_rel))
      continue;
    run(e);
    --lastUnjudged_;
    return true;
  }
  lastUnjudged_ = trial;
  return false;
}

void JudgeAhead::drop(std::int64_t trial) {
  int expected = kPublished;
  if (!at(trial).state.compare_exchange_strong(expected, kFree, std::memory_order_acq_rel))
    dropped_.push_back(trial);
}

// A kept trial's stamp may be large, and the entry would hold it until the
// ring comes round. Flushes come far more often than that: an entry
// published or free again was taken over, and its stamp went with it.
void JudgeAhead::releaseDropped() {
  std::erase_if(dropped_, [this](std::int64_t trial) {
    Entry& e = at(trial);
    const int state = e.state.load(std::memory_order_acquire);
    if (state == kDone) e.judged.made.reset();
    return state != kClaimed;
  });
}

}  // namespace ol
