#pragma once
// The 5 x 5 detail kernel of the ink effects: weight -1 everywhere, 30 at
// the centre and -5 two rows below it (the weights add up to 2).
#include <vector>

#include "platform/raster.h"

namespace ol {

// The kernel's response summed over the three channels, for the columns
// 2..W-3 of row y (2..H-3), into out[x]; `sums` is scratch space.
void DetailKernelRow(const Raster& a, int y, std::vector<int>& sums, int* out);

}  // namespace ol
