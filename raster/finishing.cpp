#include "raster/finishing.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/arith.h"
#include "raster/row_loops.h"
#include "raster/soften_sharpen.h"

namespace ol {
namespace {

// What the tile row adds to each channel, per tile column.
void TileDeltas(const Bgr* tileRow, int period, int strength, int k, std::int16_t* deltas) {
  for (int tx = 0; tx < period; ++tx) {
    const Bgr t = tileRow[tx];
    deltas[tx * 3] = std::int16_t(strength - t.b * k / 10);
    deltas[tx * 3 + 1] = std::int16_t(strength - t.g * k / 10);
    deltas[tx * 3 + 2] = std::int16_t(strength - t.r * k / 10);
  }
}

OL_ROW_KERNEL void AddClamped(std::uint8_t* bytes, const std::int16_t* deltas, std::size_t n) {
#pragma omp simd
  for (std::size_t i = 0; i < n; ++i) bytes[i] = std::uint8_t(std::clamp(bytes[i] + deltas[i], 0, 255));
}

// Columns 1..W-1 of one row, one tile period at a time.
void TextureRow(Bgr* row, int width, const std::int16_t* deltas, int period) {
  for (int x = 1, tx = 1 % period; x < width; x += period - tx, tx = 0) {
    const int run = std::min(period - tx, width - x);
    AddClamped(reinterpret_cast<std::uint8_t*>(row + x), deltas + tx * 3, std::size_t(run) * 3);
  }
}

}  // namespace

void LayPaperTexture(Raster& dst, const Raster& tile, int strength, TilePeriod period) {
  if (dst.width() < 2 || dst.height() < 2) return;
  CheckColumnReach(dst.width());
  const int trim = period == TilePeriod::SizeLessOne ? 1 : 0;
  const int periodX = tile.width() - trim, periodY = tile.height() - trim;
  // The first pixel goes through the checked path: a period of 0 divides
  // by zero, an empty tile is read out of range.
  (void)tile.row(Mod(1, periodY))[Mod(1, periodX)];
  const int k = strength * 10 / 128;
  const bool threaded = WorthThreads(std::int64_t{dst.width()} * dst.height());
  std::vector<std::int16_t> deltas;
#pragma omp parallel for schedule(static) firstprivate(deltas) if (threaded)
  for (int y = 1; y < dst.height(); ++y) {
    deltas.resize(std::size_t(periodX) * 3);
    TileDeltas(tile.scanLine(y % periodY), periodX, strength, k, deltas.data());
    TextureRow(dst.scanLine(y), dst.width(), deltas.data(), periodX);
  }
}

void ApplyFinishing(const Raster& src, Raster& dst, RunContext& ctx) {
  dst = src;
  if (ctx.settings.SoftenEdges) Soften(dst);
  if (ctx.settings.Texture) LayPaperTexture(dst, ctx.store.paperTile, ctx.settings.textureStrength());
}

}  // namespace ol
