#pragma once
// The readers of outside input, each as one entry point that takes any
// bytes. A reader may refuse them with a PlatformError; anything else
// (a crash, a sanitizer report, another exception) is a fault. The fuzzers
// call these, and the tests replay the inputs that once found a fault.
#include <cstdint>
#include <span>
#include <string_view>

namespace ol::fuzz {

struct Target {
  std::string_view name;
  // Returns the bytes of the picture's pixels when it read one, else 0.
  std::int64_t (*read)(std::span<const std::uint8_t> bytes);
};

std::span<const Target> Targets();
// The target of that name, or null.
const Target* FindTarget(std::string_view name);

}  // namespace ol::fuzz
