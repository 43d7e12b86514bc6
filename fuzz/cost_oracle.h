#pragma once
// What one input costs a reader: the most heap it held at once and the CPU
// time it took, for fuzz targets that fail an input whose cost is out of
// proportion to it. The heap is followed through the sanitizer's
// allocation hooks, so this works only in sanitizer builds.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ol::fuzz {

class CostWatch {
 public:
  CostWatch();  // starts watching
  std::int64_t peakHeapBytes() const;
  double cpuSeconds() const;

 private:
  double startSeconds_;
  std::int64_t base_ = 0;
};

// Traps, after saying why, when an input of that many bytes cost more than
// 64 MB plus 400 times its size of heap, or over 2 s of CPU, beyond what
// the picture it was read into (pictureBytes, 0 when refused) accounts for,
// or when that picture is larger than the densest coding of the format
// (named as the fuzz targets name it) lets a file of that size hold.
void CheckCostInProportion(const CostWatch& watch, std::string_view format, std::size_t inputBytes,
                           std::int64_t pictureBytes);

}  // namespace ol::fuzz
