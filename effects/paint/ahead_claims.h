#pragma once
// The numbers of the items that one thread publishes in order for worker
// threads to take: a worker claims the oldest one not claimed, spinning
// briefly when there is none, then sleeping until more are published or
// the claims stop.
#include <omp.h>

#include <atomic>
#include <cstdint>
#include <exception>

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

// Runs lead() on thread 0, the calling thread, while the other threads run
// ahead.work() until lead() ends and stops them. lead() may pump messages
// inside the region: what it throws is carried out of it.
template <class Ahead, class Lead>
bool LeadWhileOthersWork(Ahead& ahead, Lead lead) {
  bool result = false;
  std::exception_ptr failure;
#pragma omp parallel
  {
    if (omp_get_thread_num() == 0) {
      try {
        result = lead();
      } catch (...) {
        failure = std::current_exception();
      }
      ahead.stop();
    } else {
      ahead.work();
    }
  }
  if (failure) std::rethrow_exception(failure);
  return result;
}

}  // namespace ol
