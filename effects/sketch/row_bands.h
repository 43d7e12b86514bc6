#pragma once
// Row loops whose rows are independent but whose bookkeeping (progress,
// message pumping, the abort test) must run row by row.
#include "raster/run_context.h"

namespace ol {

// Runs `row(y)` for first..last in bands that end where `endsBand(y)`
// holds (the rows that pump messages), the rows of a band in parallel when
// `threaded`. After a band, `rowDone(y)` runs for each of its rows in order
// and returns false to stop. The abort flag changes only while messages are
// pumped, so a band that starts with it set computes its first row only,
// just as a plain row loop would. Returns false when stopped.
template <class Row, class EndsBand, class RowDone>
bool RunRowBands(int first, int last, bool threaded, RunContext& ctx, Row row, EndsBand endsBand, RowDone rowDone) {
  for (int y0 = first; y0 <= last;) {
    int y1 = y0;
    if (!ctx.aborted())
      while (y1 < last && !endsBand(y1)) ++y1;
#pragma omp parallel for schedule(static) if (threaded && y1 > y0)
    for (int y = y0; y <= y1; ++y) row(y);
    for (int y = y0; y <= y1; ++y)
      if (!rowDone(y)) return false;
    y0 = y1 + 1;
  }
  return true;
}

}  // namespace ol
