#pragma once
// The merge of 2 x 2 blocks of nearly equal colours into their mean.
#include "platform/raster.h"

namespace ol {

// Block rows first..last - 1 of one pass whose blocks start at `offset`
// (0 or 1) in both directions: rows 2 py + offset and 2 py + offset + 1,
// columns 2 px + offset and 2 px + offset + 1 for px = 0 .. W div 2 - 2.
// In each block, the pixels close to the top-left one (twice the red
// difference, and the green and blue differences, below its channel sum
// div 30 + 15) take the mean of it and them, rounded up only when the
// remainder exceeds half the count.
void MergeBlockRows(Raster& dst, int offset, int first, int last);

}  // namespace ol
