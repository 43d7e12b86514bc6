#pragma once
// The calling thread's own instructions and cycles, from the processor's
// counters where the system lends them (not in every virtual machine).
#include <cstdint>
#include <optional>

namespace ol::stepbench {

struct Counts {
  std::uint64_t instructions = 0, cycles = 0;
};

class ThreadCounters {
 public:
  ThreadCounters();
  ~ThreadCounters();
  ThreadCounters(const ThreadCounters&) = delete;
  ThreadCounters& operator=(const ThreadCounters&) = delete;
  // Empty when the counters cannot be had.
  std::optional<Counts> read() const;

 private:
  int instructions_ = -1, cycles_ = -1;
};

}  // namespace ol::stepbench
