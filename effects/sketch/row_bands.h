#pragma once
// Row loops whose rows are independent but whose bookkeeping (progress,
// message pumping, the abort test) must run row by row.
#include <algorithm>
#include <vector>

#include "platform/raster.h"

namespace ol {

// Runs `row(y)` for first..last, writing only row y of `target`, in bands
// of rows computed in parallel when `threaded`. After a band, `rowDone(y)`
// runs for each of its rows in order; when it returns false the band's rows
// after y get back what they held, as if a plain row loop had stopped after
// row y. Returns false when stopped.
template <class Row, class RowDone>
bool RunRowBands(Raster& target, int first, int last, bool threaded, Row row, RowDone rowDone) {
  constexpr int kBand = 512;
  const std::size_t w = static_cast<std::size_t>(target.width());
  std::vector<Bgr> saved;
  for (int y0 = first; y0 <= last; y0 += kBand) {
    const int y1 = std::min(last, y0 + kBand - 1);
    saved.assign(target.scanLine(y0), target.scanLine(y1) + w);
#pragma omp parallel for schedule(dynamic, 8) if (threaded && y1 > y0)
    for (int y = y0; y <= y1; ++y) row(y);
    for (int y = y0; y <= y1; ++y) {
      if (rowDone(y)) continue;
      std::copy(saved.begin() + std::ptrdiff_t((y + 1 - y0) * w), saved.end(), target.scanLine(y0) + (y + 1 - y0) * w);
      return false;
    }
  }
  return true;
}

}  // namespace ol
