/*
 * Prepares the source, then writes the white destination from row 1 on: flat pixels copy a hatch
 * tile chosen by tone, and edge pixels get a grey. Rows go to RunRowBands with a check between
 * rows that reports progress and, outside preview, pumps and stops on abort. The texture finish
 * runs only when every row was drawn.
 */
#include "effects/sketch/pen_and_ink_sketch.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "effects/sketch/row_bands.h"
#include "effects/sketch/sketch_paper.h"
#include "platform/arith.h"
#include "raster/blur.h"
#include "raster/row_loops.h"
#include "raster/tone.h"

namespace ol {

namespace {

constexpr int kHatchWidth = 100, kHatchHeight = 200, kHatchCount = 9;

struct HatchTiles {
  std::array<Raster, kHatchCount> tiles;
  explicit HatchTiles(const ResourceStore& store) {
    for (int k = 0; k < kHatchCount; ++k) {
      tiles[k].setSize(kHatchWidth, kHatchHeight);
      // Tile k is cell (k mod 3, k div 3) of a 3 x 3 atlas.
      CopyAtlasCell(store.hatchTiles(), tiles[k], kHatchWidth, kHatchHeight, k % 3, k / 3);
    }
  }
};

struct InkParams {
  int threshold, intensity, lighten;
  explicit InkParams(const EffectSettings& s) : threshold(s.param(0)), intensity(s.param(1)), lighten(s.param(3)) {}
};

int Distance(Bgr p, Bgr q) { return std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b); }

void InkRow(const Raster& src, int y, const HatchTiles& hatches, const InkParams& p, Bgr* out) {
  const Bgr *row = src.scanLine(y), *above = src.scanLine(y - 1);
  std::array<const Bgr*, kHatchCount> hatchRows;
  for (int k = 0; k < kHatchCount; ++k) hatchRows[k] = hatches.tiles[k].scanLine(y % kHatchHeight);
  for (int x = 1; x < src.width(); ++x) {
    const Bgr c = row[x];
    // Tone level runs 0..10. A mean of 200 with lighten 127 gives level 8, while 225 and above
    // after lightening gives 9 or 10, which keep the white.
    const int level = ClampByte((c.r + c.g + c.b) / 3 + p.lighten - 127) / 25;
    const int up = Distance(above[x], c), left = Distance(row[x - 1], c);
    if (up <= p.threshold && left <= p.threshold) {
      if (level <= 8) out[x] = hatchRows[level][x % kHatchWidth];
    } else {
      // Larger steps to the upper and left neighbours, and a higher intensity, darken the edge
      // grey.
      const std::uint8_t v = ClampByte(level - up - left - p.intensity + 255);
      out[x] = Bgr{v, v, v};
    }
  }
}

}  // namespace

void PenAndInkSketch(Raster& src, Raster& dst, RunContext& ctx) {
  ctx.rng().seed = 1969;
  if (src.width() > kRowPixels) raiseRange();
  dst.setSize(src.width(), src.height());
  dst.fill(kWhite);
  const HatchTiles hatches(ctx.store);
  Blur3x3(src);
  ChangeBrightness(src, 10);
  ChangeSaturation(src, 25, ctx);
  const int h = src.height();
  auto mayDrawRow = [&](int y) {
    ctx.progress(y - 1, h - 2, 1, 1);
    if (ctx.preview) return true;
    ctx.pump();
    return !ctx.aborted();
  };
  // Row 1 is checked before any drawing, and each later row y + 1 after row y; nothing is checked
  // after the last row.
  if (h > 1 && !mayDrawRow(1)) return;
  const InkParams params(ctx.settings);
  const bool finished = RunRowBands(
      dst, 1, h - 1, WorthThreads(std::int64_t{src.width()} * h),
      [&](int y) { InkRow(src, y, hatches, params, dst.scanLine(y)); },
      [&](int y) { return y == h - 1 || mayDrawRow(y + 1); });
  if (!finished) return;
  FinishOnWholeTile(dst, HatchingTextureStrength(ctx.settings), ctx);
}

}  // namespace ol
