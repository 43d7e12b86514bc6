#pragma once
// The numbers of the items that one thread publishes in order for worker
// threads to take: a worker claims the oldest one not claimed, spinning
// briefly when there is none, then sleeping until more are published or
// the claims stop.
#include <atomic>
#include <cstdint>

namespace ol {

class AheadClaims {
 public:
  // Worker threads: the next item's number, or false once stopped.
  bool claim(std::int64_t& item);
  // The publishing thread:
  void start() { stop_.store(false); }
  void stop();
  // Items before `end` may be claimed.
  void publishUpTo(std::int64_t end);
  // Items before `end` are no longer claimed.
  void skipTo(std::int64_t end);

 private:
  void wakeWorkers();

  // Apart, as the publishing thread writes published_ and the workers claimed_.
  alignas(64) std::atomic<std::int64_t> published_{0};
  alignas(64) std::atomic<std::int64_t> claimed_{0};
  alignas(64) std::atomic<bool> stop_{false};
  alignas(64) std::atomic<std::uint32_t> wakes_{0};  // counts publications and stops, for sleeping workers
};

}  // namespace ol
