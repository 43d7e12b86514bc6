#pragma once
// When a pass over rows is worth waking the worker threads for.
#include <cstdint>

namespace ol {

// Below this many pixels (a live preview is 40000) one thread is faster
// than starting the others.
constexpr std::int64_t kThreadedPixels = std::int64_t{1} << 16;

inline bool WorthThreads(std::int64_t pixels) { return pixels >= kThreadedPixels; }

}  // namespace ol
