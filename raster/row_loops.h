#pragma once
// How the passes over rows run: when they wake the worker threads, and which
// vector widths their inner byte loops are built for.
#include <cstdint>

namespace ol {

// Below this many pixels (a live preview is 40000) one thread is faster
// than starting the others.
constexpr std::int64_t kThreadedPixels = std::int64_t{1} << 16;

inline bool WorthThreads(std::int64_t pixels) { return pixels >= kThreadedPixels; }

}  // namespace ol

// Builds a row kernel for 256-bit vectors too, picked at load time where the
// processor has them (512-bit ones measured slower for these byte loops). The
// kernels are integer code, so every build gives the same bytes.
#define OL_ROW_KERNEL __attribute__((target_clones("arch=x86-64-v3", "default")))
