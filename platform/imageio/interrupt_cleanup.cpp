/*
 * Tracks up to 64 temporary paths in a fixed table whose entries a signal handler unlinks on
 * SIGINT, SIGTERM or SIGHUP. Each RemovedOnInterrupt claims one slot for its lifetime, and the
 * first one made installs the handlers. Each slot's atomic state tells the handler which paths are
 * fully copied.
 */
#include "platform/imageio/interrupt_cleanup.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <mutex>

namespace ol::imageio {

namespace {

enum SlotState { kFree, kWriting, kTracked };

struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};

// One slot per file being written at once (the batch writes one per thread).
constexpr int kSlots = 64;
Slot gSlots[kSlots];
static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

// SA_RESETHAND has restored the default action, so the raised signal ends
// the program once this returns.
extern "C" void RemoveTrackedFiles(int signal) {
  for (Slot& slot : gSlots)
    if (slot.state.load(std::memory_order_acquire) == kTracked) ::unlink(slot.path);
  ::raise(signal);
}

void InstallHandlers() {
  struct sigaction action {};
  action.sa_handler = RemoveTrackedFiles;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  // While the handler runs, the other interrupts are blocked, so it is not entered again partway
  // through the table.
  for (int signal : kInterrupts) sigaddset(&action.sa_mask, signal);
  for (int signal : kInterrupts) {
    struct sigaction current {};
    if (::sigaction(signal, nullptr, &current) == 0 && !(current.sa_flags & SA_SIGINFO) &&
        current.sa_handler == SIG_DFL)
      ::sigaction(signal, &action, nullptr);
  }
}

int ClaimSlot() {
  for (int i = 0; i < kSlots; ++i) {
    int expected = kFree;
    // Compare-and-swap lets threads claim slots at the same time without two taking one; when all
    // are taken, -1 makes the object track nothing.
    if (gSlots[i].state.compare_exchange_strong(expected, kWriting, std::memory_order_acq_rel)) return i;
  }
  return -1;
}

}  // namespace

RemovedOnInterrupt::RemovedOnInterrupt() : slot_(ClaimSlot()) {
  static std::once_flag installed;
  std::call_once(installed, InstallHandlers);
}

RemovedOnInterrupt::~RemovedOnInterrupt() {
  if (slot_ >= 0) gSlots[slot_].state.store(kFree, std::memory_order_release);
}

void RemovedOnInterrupt::track(const std::string& path) {
  if (slot_ < 0) return;
  Slot& slot = gSlots[slot_];
  // Leaving kTracked before overwriting the path keeps the handler from unlinking a half-copied
  // name; a path too long then leaves the slot untracked.
  slot.state.store(kWriting, std::memory_order_release);
  if (path.size() >= sizeof slot.path) return;
  std::memcpy(slot.path, path.c_str(), path.size() + 1);
  slot.state.store(kTracked, std::memory_order_release);
}

}  // namespace ol::imageio
