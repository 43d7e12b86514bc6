/*
 * Mixes Src into Dst one byte at a time, each channel on its own: a cross-fade by p1 and a
 * multiply are blended by p2. The loop runs in parallel on large pictures.
 */
#include "effects/paint/merge_images.h"

#include <algorithm>

#include "raster/row_loops.h"

namespace ol {

void MergeImages(const Raster& src, Raster& dst, RunContext& ctx) {
  // Pictures of different sizes return before any progress report or flag change.
  if (src.width() != dst.width() || src.height() != dst.height()) return;
  if (src.width() > kRowPixels || src.height() > kTableRows) raiseRange();
  ctx.progress(0, 100, 1, 1);
  // With p3 = 50 the divisor is 255, a plain multiply, so s = d = 128 gives 64; at p3 = 0 it is
  // 455, and the same pair gives 36.
  const int p1 = ctx.settings.param(0), p2 = ctx.settings.param(1), divisor = 455 - 4 * ctx.settings.param(2);
  const std::size_t bytes = std::size_t(src.width()) * src.height() * 3;
  const std::uint8_t* s = reinterpret_cast<const std::uint8_t*>(src.data());
  std::uint8_t* d = reinterpret_cast<std::uint8_t*>(dst.data());
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t(bytes / 3)))
  for (std::size_t i = 0; i < bytes; ++i) {
    const int linear = ((255 - p1) * s[i]) / 255 + (p1 * d[i]) / 255;
    const int multiply = std::min((s[i] * d[i]) / divisor, 255);
    d[i] = std::uint8_t(((255 - p2) * linear) / 255 + (p2 * multiply) / 255);
  }
  ctx.progress(100, 100, 1, 1);
  ctx.flags.Processing = false;
}

}  // namespace ol
