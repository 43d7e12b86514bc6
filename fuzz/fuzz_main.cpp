// One libFuzzer executable per target; OL_FUZZ_TARGET names it. The targets
// of pictures of any declared size also fail an input that costs out of
// proportion to it.
#include "fuzz/cost_oracle.h"
#include "fuzz/fuzz_targets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ol::fuzz::Target* target = ol::fuzz::FindTarget(OL_FUZZ_TARGET);
#ifdef OL_FUZZ_UNCAPPED
  const ol::fuzz::CostWatch watch;
  const std::int64_t pictureBytes = target->read(std::span(data, size));
  ol::fuzz::CheckCostInProportion(watch, OL_FUZZ_TARGET, size, pictureBytes);
#else
  target->read(std::span(data, size));
#endif
  return 0;
}
