/*
 * Opens two hardware counters, for instructions and for cycles, through perf_event_open for the
 * calling thread, and reads each as a 64-bit total. A failed open leaves a negative descriptor.
 * Read then reports failure, so read() returns empty whenever either counter is missing.
 */
#include "bench/steps/thread_counters.h"

#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>

namespace ol::stepbench {
namespace {

int OpenCounter(std::uint64_t config) {
  perf_event_attr attr;
  std::memset(&attr, 0, sizeof attr);
  attr.size = sizeof attr;
  attr.type = PERF_TYPE_HARDWARE;
  attr.config = config;
  // Only user-space work is counted, so system calls and the hypervisor add nothing to either
  // count.
  attr.exclude_kernel = 1;
  attr.exclude_hv = 1;
  // This thread only, on whichever processor it runs.
  return int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
}

bool Read(int fd, std::uint64_t& value) {
  // A single read of a counter opened without a group yields one 64-bit count. A negative
  // descriptor gives false without reading.
  return fd >= 0 && ::read(fd, &value, sizeof value) == sizeof value;
}

}  // namespace

ThreadCounters::ThreadCounters()
    : instructions_(OpenCounter(PERF_COUNT_HW_INSTRUCTIONS)),
      cycles_(OpenCounter(PERF_COUNT_HW_CPU_CYCLES)) {}

ThreadCounters::~ThreadCounters() {
  if (instructions_ >= 0) close(instructions_);
  if (cycles_ >= 0) close(cycles_);
}

std::optional<Counts> ThreadCounters::read() const {
  Counts c;
  if (!Read(instructions_, c.instructions) || !Read(cycles_, c.cycles)) return std::nullopt;
  return c;
}

}  // namespace ol::stepbench
