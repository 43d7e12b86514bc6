#pragma once
// The stamp painters' trials judged by worker threads while the painting
// thread draws the rounds and keeps the stamps in order. The painting
// thread publishes each trial as it draws it; a worker takes the oldest one
// not taken. When the painting thread keeps or drops a trial it takes its
// judgement, judging it itself when no worker has: no thread waits for
// another at a barrier, so a worker the system keeps waiting delays no one.
// A worker with nothing to judge spins briefly, then sleeps until the next
// trial or stop().
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "effects/paint/ahead_claims.h"
#include "effects/paint/stamp_window.h"

namespace ol {

// The brush a trial is judged with; a worker may still hold one after the
// painting thread has turned to the next.
struct alignas(64) StampBrush {  // on lines of its own, apart from its count of owners
  BrushRuns runs;
  int side = 0, cx = 0;
  bool initial = false;  // judged against the fixed starting error
};

struct StampJudgement {
  Bgr mean{};
  std::int64_t limit = 0;
  bool kept = false;
  // What a kept stamp puts on the canvas (MadeStamp), where it can be made
  // from the canvas alone.
  std::unique_ptr<Raster> made;
};

class JudgeAhead {
 public:
  using Judge = std::function<StampJudgement(int px, int py, const StampBrush& brush)>;
  explicit JudgeAhead(Judge judge);

  // Worker threads: judge published trials until stop().
  void work();
  // Painting thread:
  void stop();
  // The trial's number, for take() and drop(). Trials are published in
  // groups: the workers see them after flush(). Inline, as the painting
  // thread publishes every trial.
  std::int64_t publish(int px, int py, const std::shared_ptr<const StampBrush>& brush) {
    const std::int64_t i = staged_++;
    Entry& e = takeOver(i);
    if (brush.get() != lastHeld_) hold(brush, i);
    e.px = px, e.py = py, e.brush = brush.get(), e.job = nullptr;
    e.state.store(kPublished, std::memory_order_release);
    return i;
  }
  void flush();
  // The judgement of a published trial on the canvas as it was when a
  // worker judged it, or as it is now when none has.
  StampJudgement take(std::int64_t trial) {
    Entry& e = at(trial);
    if (e.state.load(std::memory_order_acquire) == kDone) return std::move(e.judged);
    return takeUndone(trial);
  }
  // A worker that has not taken the trial leaves it; the stamp of one it
  // judges is let go at a later flush().
  void drop(std::int64_t trial);
  // Other work for the workers, published at once; finish() runs it when no
  // worker has taken it, or waits for the one that has.
  std::int64_t publishJob(const std::function<void()>& job);
  void finish(std::int64_t item);

 private:
  enum State : int { kFree, kPublished, kClaimed, kDone };
  struct alignas(64) Entry {  // one to a cache line
    int px = 0, py = 0;
    const StampBrush* brush = nullptr;  // held in held_
    const std::function<void()>* job = nullptr;
    std::atomic<int> state{kFree};
    StampJudgement judged;
  };
  // The painting thread keeps far fewer pending, and a worker the system
  // keeps waiting has long finished when its entry comes round again.
  static constexpr std::int64_t kCapacity = 1 << 16;
  static constexpr std::int64_t kFetchedAhead = 4;  // entries fetched before they are taken over
  Entry& at(std::int64_t i) const { return entries_[std::size_t(i) & std::size_t(kCapacity - 1)]; }  // i >= 0
  StampJudgement takeUndone(std::int64_t trial);
  bool judgeLast(std::int64_t trial);
  void run(Entry& e);
  // The entry's last item is kept or dropped, as fewer than kCapacity are
  // pending; a worker may still be judging it. No worker changes a free or
  // judged entry, so it is taken over without a locked instruction, which
  // would wait for the painting thread's stores to drain.
  Entry& takeOver(std::int64_t i) {
    Entry& e = at(i);
    __builtin_prefetch(&at(i + kFetchedAhead), 1);
    const int state = e.state.load(std::memory_order_acquire);
    return state == kFree || state == kDone ? e : takeOverBusy(e);
  }
  Entry& takeOverBusy(Entry& e);
  void hold(const std::shared_ptr<const StampBrush>& brush, std::int64_t trial);
  void releaseDropped();

  Judge judge_;
  std::unique_ptr<Entry[]> entries_;
  AheadClaims claims_;
  std::int64_t staged_ = 0, flushed_ = 0;  // painting thread only
  std::int64_t lastUnjudged_ = 0;          // the trials from here on are judged or claimed
  struct HeldBrush {
    std::shared_ptr<const StampBrush> brush;
    std::int64_t lastTrial;  // the newest brush's is set when the next one comes
  };
  std::deque<HeldBrush> held_;            // the brushes of the entries, oldest first
  const StampBrush* lastHeld_ = nullptr;  // held_.back(), which keeps it
  std::vector<std::int64_t> dropped_;     // judged or being judged when dropped
};

}  // namespace ol
