#include "effects/paint/search_ahead.h"

#include <immintrin.h>

#include <thread>

namespace ol {
namespace {

// A spin of some tens of microseconds, about the gap between the dropping
// and the publishing of starts (a thread that gives up its core early may
// wait milliseconds for it on a busy machine).
constexpr int kSpins = 1024;

void Pause(int& spins) {
  if (++spins < kSpins)
    _mm_pause();
  else
    std::this_thread::yield(), spins = 0;
}

}  // namespace

SearchAhead::SearchAhead(const OrientationSearch& search)
    : search_(search), entries_(std::make_unique<Entry[]>(kCapacity)) {}

void SearchAhead::work() {
  for (std::int64_t i; claims_.claim(i);) {
    if (i < validFrom_.load(std::memory_order_acquire)) continue;
    // The entry may hold a later start by now; the one it holds is searched.
    Entry& e = at(i);
    int expected = kPublished;
    if (!e.state.compare_exchange_strong(expected, kClaimed, std::memory_order_acq_rel)) continue;
    TMatch found;
    search_.search(e.x, e.y, found);
    e.found = found;
    e.state.store(kDone, std::memory_order_release);
  }
}

// The entry's last start is used or dropped, as fewer than kCapacity are
// pending; a worker may still be searching it.
void SearchAhead::publish(int x, int y) {
  const std::int64_t i = staged_++;
  Entry& e = at(i);
  for (int spins = 0;;) {
    int state = e.state.load(std::memory_order_acquire);
    if (state == kClaimed) {
      Pause(spins);
      continue;
    }
    if (e.state.compare_exchange_weak(state, kFree, std::memory_order_acq_rel)) break;
  }
  e.x = x, e.y = y;
  e.state.store(kPublished, std::memory_order_release);
}

void SearchAhead::flush() { claims_.publishUpTo(staged_); }

void SearchAhead::stop() { claims_.stop(); }

// A worker's search under way is waited for about as long as a search
// takes, then made again here.
TMatch SearchAhead::takeNext() {
  Entry& e = at(used_++);
  TMatch found;
  for (int spins = 0; spins < 256; ++spins) {
    int state = e.state.load(std::memory_order_acquire);
    if (state == kDone) return e.found;
    if (state == kPublished && e.state.compare_exchange_strong(state, kClaimed, std::memory_order_acq_rel)) {
      search_.search(e.x, e.y, found);
      e.state.store(kDone, std::memory_order_release);
      return found;
    }
    _mm_pause();
  }
  search_.search(e.x, e.y, found);
  return found;
}

void SearchAhead::dropPending() {
  flush();
  const std::int64_t end = staged_;
  validFrom_.store(end, std::memory_order_release);
  used_ = end;
  claims_.skipTo(end);
}

}  // namespace ol
