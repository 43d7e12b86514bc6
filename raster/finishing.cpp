#include "raster/finishing.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/arith.h"
#include "raster/interior_pass.h"
#include "raster/row_loops.h"
#include "raster/soften_sharpen.h"

namespace ol {
namespace {

// What the tile row adds to each channel byte of tile columns 0..columns-1.
OL_ROW_KERNEL void TileDeltas(const Bgr* tileRow, int columns, int strength, int k, std::int16_t* deltas) {
  const std::uint8_t* tile = reinterpret_cast<const std::uint8_t*>(tileRow);
#pragma omp simd
  for (int i = 0; i < columns * 3; ++i) deltas[i] = std::int16_t(strength - tile[i] * k / 10);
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

// The tile as laid over one row after another.
class PaperTexture {
 public:
  PaperTexture(const Raster& tile, int strength, TilePeriod period)
      : tile_(tile),
        strength_(strength),
        periodX_(tile.width() - (period == TilePeriod::SizeLessOne ? 1 : 0)),
        periodY_(tile.height() - (period == TilePeriod::SizeLessOne ? 1 : 0)),
        k_(strength * 10 / 128) {
    // The first pixel goes through the checked path: a period of 0 divides
    // by zero, an empty tile is read out of range.
    (void)tile.row(Mod(1, periodY_))[Mod(1, periodX_)];
  }
  // Columns 1..W-1 of row y; deltas is the caller's room for one tile row.
  void layRow(Bgr* row, int width, int y, std::vector<std::int16_t>& deltas) const {
    deltas.resize(std::size_t(periodX_) * 3);
    // Only the tile columns that the row reaches.
    TileDeltas(tile_.scanLine(y % periodY_), std::min(periodX_, width), strength_, k_, deltas.data());
    TextureRow(row, width, deltas.data(), periodX_);
  }

 private:
  const Raster& tile_;
  int strength_, periodX_, periodY_, k_;
};

bool Textured(const Raster& r) { return r.width() >= 2 && r.height() >= 2; }

// Soften and texture in one walk over the rows, each row written once from
// the untouched source.
void FinishApart(const Raster& src, Raster& dst, bool soften, const PaperTexture* paper) {
  const int width = src.width(), height = src.height();
  if (dst.width() != width || dst.height() != height) dst = Raster(width, height);
  const bool threaded = WorthThreads(std::int64_t{width} * height);
  std::vector<std::int16_t> deltas;
#pragma omp parallel for schedule(static) firstprivate(deltas) if (threaded)
  for (int y = 0; y < height; ++y) {
    Bgr* out = dst.scanLine(y);
    if (soften)
      SoftenedRow(src, y, out);
    else
      std::memcpy(out, src.scanLine(y), std::size_t(width) * sizeof(Bgr));
    if (paper && y > 0) paper->layRow(out, width, y, deltas);
  }
}

}  // namespace

void LayPaperTexture(Raster& dst, const Raster& tile, int strength, TilePeriod period) {
  if (!Textured(dst)) return;
  CheckColumnReach(dst.width());
  const PaperTexture paper(tile, strength, period);
  const bool threaded = WorthThreads(std::int64_t{dst.width()} * dst.height());
  std::vector<std::int16_t> deltas;
#pragma omp parallel for schedule(static) firstprivate(deltas) if (threaded)
  for (int y = 1; y < dst.height(); ++y) paper.layRow(dst.scanLine(y), dst.width(), y, deltas);
}

void ApplyFinishing(const Raster& src, Raster& dst, RunContext& ctx) {
  const bool soften = ctx.settings.SoftenEdges, texture = ctx.settings.Texture;
  const int strength = ctx.settings.textureStrength();
  if (&src == &dst || src.empty()) {
    dst = src;
    if (soften) Soften(dst);
    if (texture) LayPaperTexture(dst, ctx.store.paperTile, strength);
    return;
  }
  if (soften && src.width() >= 3) CheckWindowWidth(src);
  std::optional<PaperTexture> paper;
  if (texture && Textured(src)) {
    CheckColumnReach(src.width());
    paper.emplace(ctx.store.paperTile, strength, TilePeriod::SizeLessOne);
  }
  FinishApart(src, dst, soften, paper ? &*paper : nullptr);
}

}  // namespace ol
