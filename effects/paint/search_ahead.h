#pragma once
// Searches of coming stroke starts made by worker threads while the scan
// thread draws. The scan thread publishes the starts it expects in order;
// a worker takes the oldest one not taken. When the scan meets a start it
// takes the oldest published one's result, searching it itself when no
// worker has; when the scan goes another way the published starts are
// dropped.
// No thread waits for another at a barrier, so a worker the system keeps
// waiting delays no one. A worker with nothing to search spins briefly,
// then sleeps until the next flush() or stop(): the scan thread may be
// away for long, in a message box of the message pump.
#include <atomic>
#include <cstdint>
#include <memory>

#include "effects/paint/ahead_claims.h"
#include "effects/paint/oriented_search.h"

namespace ol {

class SearchAhead {
 public:
  explicit SearchAhead(const OrientationSearch& search);

  // Worker threads: search published starts until stop().
  void work();
  // Scan thread:
  void start() { claims_.start(); }
  void stop();
  // Starts are published in groups: the workers see them after flush().
  void publish(int x, int y);
  void flush();
  std::int64_t pending() const { return staged_ - used_; }
  TMatch takeNext();  // the oldest published start's best match, when one is pending
  void dropPending();

 private:
  enum State : int { kFree, kPublished, kClaimed, kDone };
  struct alignas(64) Entry {  // one to a cache line
    int x = 0, y = 0;
    std::atomic<int> state{kFree};
    TMatch found;
  };
  static constexpr std::int64_t kCapacity = 1 << 16;  // the scan keeps far fewer pending
  Entry& at(std::int64_t i) const { return entries_[std::size_t(i % kCapacity)]; }

  const OrientationSearch& search_;
  std::unique_ptr<Entry[]> entries_;
  AheadClaims claims_;
  alignas(64) std::atomic<std::int64_t> validFrom_{0};
  std::int64_t staged_ = 0, used_ = 0;  // scan thread only
};

}  // namespace ol
