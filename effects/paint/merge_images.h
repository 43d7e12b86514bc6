#pragma once
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

// "Merge source and result images": Dst (the drawing) becomes the mix, by
// p2, of the cross-fade of Src and Dst by p1 and their multiply, lightened
// by the divisor 455 - 4 p3. Pictures of different sizes are left alone,
// busy flag included; after a merge the busy flag is cleared.
void MergeImages(const Raster& src, Raster& dst, RunContext& ctx);

}  // namespace ol
