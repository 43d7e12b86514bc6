/*
 * Seeds the shared generator from the steady clock's millisecond count, cut to 32 bits, and hands
 * out one process-wide instance.
 */
#include "platform/random.h"

#include <chrono>

namespace ol {

void RandomGenerator::randomizeFromClock() {
  auto now = std::chrono::steady_clock::now().time_since_epoch();
  seed = static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

RandomGenerator& globalRandom() {
  static RandomGenerator generator;
  return generator;
}

}  // namespace ol
