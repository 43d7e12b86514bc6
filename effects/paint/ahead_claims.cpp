/*
 * Workers take item numbers by a compare-and-swap on claimed_, spinning with a pause while none is
 * published and then sleeping on the wakes_ counter, which publishUpTo and stop bump before
 * notifying, so a sleeper always sees it change.
 */
#include "effects/paint/ahead_claims.h"

#include <immintrin.h>

namespace ol {
namespace {

// Some tens of microseconds, longer than most items take.
constexpr int kSpins = 1024;

}  // namespace

bool AheadClaims::claim(std::int64_t& item) {
  for (int spins = 0; !stop_.load(std::memory_order_acquire);) {
    std::int64_t i = claimed_.load(std::memory_order_relaxed);
    if (i >= published_.load(std::memory_order_acquire)) {
      if (++spins < kSpins) {
        _mm_pause();
        continue;
      }
      // The counter is read before the recheck, so a publication landing between the recheck and
      // the wait changes it and the wait returns at once.
      const std::uint32_t seen = wakes_.load(std::memory_order_acquire);
      if (claimed_.load(std::memory_order_relaxed) >= published_.load(std::memory_order_acquire) &&
          !stop_.load(std::memory_order_acquire))
        wakes_.wait(seen, std::memory_order_acquire);
      spins = 0;
      continue;
    }
    if (claimed_.compare_exchange_weak(i, i + 1, std::memory_order_acq_rel)) {
      item = i;
      return true;
    }
  }
  return false;
}

void AheadClaims::stop() {
  stop_.store(true, std::memory_order_release);
  wakeWorkers();
}

void AheadClaims::publishUpTo(std::int64_t end) {
  published_.store(end, std::memory_order_release);
  wakeWorkers();
}

void AheadClaims::skipTo(std::int64_t end) {
  for (std::int64_t i = claimed_.load(std::memory_order_relaxed);
       i < end && !claimed_.compare_exchange_weak(i, end, std::memory_order_acq_rel);) {
  }
}

void AheadClaims::wakeWorkers() {
  wakes_.fetch_add(1, std::memory_order_acq_rel);
  wakes_.notify_all();
}

}  // namespace ol
