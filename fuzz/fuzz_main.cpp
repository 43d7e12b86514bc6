// One libFuzzer executable per target; OL_FUZZ_TARGET names it.
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ol::fuzz::Target* target = ol::fuzz::FindTarget(OL_FUZZ_TARGET);
  target->read(std::span(data, size));
  return 0;
}
