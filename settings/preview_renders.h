#pragma once
// What the live preview runs for each effect code: the drivers' routines on
// the 200 x 200 crop, writing into Out.
#include "platform/raster.h"
#include "raster/run_context.h"

namespace ol {

struct PreviewPictures {
  const Raster& source;
  const Raster& drawing;
  int x, y;  // the crop's origin in the source
};

// False when the effect's routines are not part of this build.
bool RenderPreview(int code, Raster& crop, Raster& out, const PreviewPictures& pictures, RunContext& ctx);

}  // namespace ol
