#pragma once
// How the passes over rows run: when they wake the worker threads, and which
// vector widths their inner byte loops are built for.
#include <cstdint>

namespace ol {

// Below this many pixels one thread is faster than waking the others: such
// a pass takes well under a millisecond, less than a busy machine keeps a
// woken thread waiting for a core (a live preview is 40000 pixels, a
// 512 x 480 picture 245760). Tests lower it to reach the threaded paths on
// small pictures.
inline std::int64_t threadedPixels = std::int64_t{1} << 19;

inline bool WorthThreads(std::int64_t pixels) { return pixels >= threadedPixels; }

}  // namespace ol

// Builds a row kernel for 256-bit vectors too, picked at load time where the
// processor has them (512-bit ones measured slower for these byte loops). The
// kernels are integer code, so every build gives the same bytes.
#define OL_ROW_KERNEL __attribute__((target_clones("arch=x86-64-v3", "default")))
