#pragma once
// The in-place walk shared by the 3 x 3 filters: each interior row is
// rewritten from the three rows around it as they were before the pass.
#include <omp.h>

#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/raster.h"
#include "raster/row_loops.h"

namespace ol {

// A 3 x 3 window reads column x + 1, so a row wider than the row view raises.
inline void CheckWindowWidth(const Raster& r) {
  if (r.width() > kRowPixels) raiseRange();
}

// Calls rowFn(above, centre, below, out, bytes) for rows 1..H-2. The input
// rows are the original picture; rowFn writes bytes 3..bytes-4 of out, the
// columns 1..W-2. Each thread takes one run of rows and keeps copies of the
// rows its neighbours rewrite, so the result does not depend on the thread
// count. Needs at least 3 rows and 3 columns.
template <class RowFn>
void ForEachInteriorRow(Raster& bmp, RowFn rowFn) {
  const int height = bmp.height();
  const std::size_t bytes = std::size_t(bmp.width()) * 3;
  const int maxThreads = WorthThreads(std::int64_t{height} * bmp.width()) ? omp_get_max_threads() : 1;
  std::vector<std::uint8_t> scratch(std::size_t(maxThreads) * 3 * bytes);
  std::uint8_t* base = reinterpret_cast<std::uint8_t*>(bmp.data());
  auto row = [&](int y) { return base + std::size_t(y) * bytes; };

#pragma omp parallel num_threads(maxThreads)
  {
    const int t = omp_get_thread_num(), threads = omp_get_num_threads();
    const std::int64_t interior = height - 2;
    const int y0 = 1 + int(interior * t / threads), y1 = 1 + int(interior * (t + 1) / threads);
    std::uint8_t* above = scratch.data() + std::size_t(t) * 3 * bytes;
    std::uint8_t* centre = above + bytes;
    std::uint8_t* below = centre + bytes;
    if (y0 < y1) {
      std::memcpy(above, row(y0 - 1), bytes);
      std::memcpy(below, row(y1), bytes);
    }
#pragma omp barrier
    for (int y = y0; y < y1; ++y) {
      std::memcpy(centre, row(y), bytes);
      const std::uint8_t* next = y + 1 < y1 ? row(y + 1) : below;
      rowFn(above, centre, next, row(y), bytes);
      std::swap(above, centre);
    }
  }
}

}  // namespace ol
