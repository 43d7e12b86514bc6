#include "effects/paint/cartoon_colour_ink.h"

#include <algorithm>
#include <vector>

#include "effects/sketch/colour_ink_pass.h"
#include "effects/sketch/detail_kernel.h"
#include "platform/hls.h"
#include "raster/finishing.h"
#include "raster/row_loops.h"
#include "raster/soften_sharpen.h"
#include "raster/tone.h"

namespace ol {

namespace {

// Greys and colours alike gain 25 - saturation div 10 on the 0..240 scale,
// at most 255 and at least 10.
Bgr LiftLuminance(Bgr p) {
  const Hls c = ColorRGBToHLS(ToColour(p));
  const int l = std::max(10, std::min(255, c.luminance + 25 - c.saturation / 10));
  return ToBgr(ColorHLSToRGB(c.hue, l, c.saturation));
}

// Rows and columns 2 in from the edges: black where the kernel response
// over Src, a third of its channel sum, is below the threshold.
void InkAndLift(const Raster& src, Raster& dst, int threshold) {
  const int w = src.width(), h = src.height();
  std::vector<int> sums, response(std::max(w, 0));
#pragma omp parallel for schedule(static) firstprivate(sums, response) if (WorthThreads(std::int64_t{w} * h))
  for (int y = 2; y <= h - 3; ++y) {
    DetailKernelRow(src, y, sums, response.data());
    Bgr* out = dst.scanLine(y);
    for (int x = 2; x <= w - 3; ++x) out[x] = response[x] / 3 < threshold ? kBlack : LiftLuminance(out[x]);
  }
}

}  // namespace

void ColourInk(Raster& src, Raster& dst, RunContext& ctx) {
  ctx.rng().seed = 1969;
  Soften(src);
  Raster t = src;
  dst = src;
  ColourInkPass(t, dst, ctx);
  ConstRowTable srcRows(src);
  RowTable dstRows(dst);
  ChangeBrightness(dst, ctx.settings.param(3) - 127);
  InkAndLift(src, dst, ctx.settings.param(1) - 64);
  if (ctx.settings.Texture) LayPaperTexture(dst, ctx.store.paperTile, ctx.settings.textureStrength());
}

}  // namespace ol
