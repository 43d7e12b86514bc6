/*
 * Paints grown colour regions onto a white Dst, then finishes the whole picture in passes.
 * PaintRegions draws random seeds and lets SeedGrowth decide how far each grows. A growth of ring
 * 4 or more goes through RegionStage, which tags the region, averages its source colour and paints
 * it grained by Grain; a smaller one only leaves its accepted pixels marked. Afterwards each pixel
 * still pure white takes its grained source colour, then Tone, Contours and the saturation change
 * run over Dst in that order.
 */
#include "effects/paint/region_growing.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "effects/paint/seed_regions.h"
#include "platform/arith.h"
#include "raster/row_loops.h"
#include "raster/tone.h"

namespace ol {

namespace {

constexpr int kProgressTotal = 85;
constexpr int kContourCap = 65;

// The top of 254 keeps each grained pixel off pure white, so FillUnpainted, which looks for white,
// never takes a painted pixel for an unpainted one.
inline std::uint8_t ClampPaint(int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 254)); }

// The texture offset ((mean - t) x strength) div 255 of each texel; the
// picture repeats the table every 1023 x 767 pixels.
class Grain {
 public:
  Grain(const PaintTextureTable& table, int strength)
      : table_(table), mean_(table.mean()), strength_(strength) {}
  // Example: mean 128, texel 100 and strength 100 give 28 x 100 / 255 = 10, added to all three
  // channels.
  int at(int tx, int ty) const { return (mean_ - table_.at(tx % 1023, ty % 767)) * strength_ / 255; }
  Bgr paint(Bgr c, int tx, int ty) const {
    const int o = at(tx, ty);
    return Bgr{ClampPaint(c.b + o), ClampPaint(c.g + o), ClampPaint(c.r + o)};
  }

 private:
  const PaintTextureTable& table_;
  int mean_, strength_;
};

struct Box {
  int left, top, right, bottom;  // inclusive
};

struct RegionStage {
  SeedRasters& r;
  const Grain& grain;
  RandomGenerator& rng;
  int painted = 0;

  // The sums of the tagged pixels, with a count that starts at 1, and their
  // bounding box.
  Bgr RegionColour(const std::vector<Point>& tags, Box& box) {
    // The count is one above the pixel count, so the mean comes out low: three pixels of red 200
    // give 600 / 4 = 150. The inverted box is replaced by the first tag.
    std::int64_t sr = 0, sg = 0, sb = 0, count = 1;
    box = Box{r.width, r.height, -1, -1};
    for (const Point p : tags) {
      const Bgr c = r.src[p.y][p.x];
      sr += c.r, sg += c.g, sb += c.b, ++count;
      box = Box{std::min(box.left, p.x), std::min(box.top, p.y), std::max(box.right, p.x),
                std::max(box.bottom, p.y)};
    }
    const int jitter = rng.next(32) - 16;
    auto channel = [&](std::int64_t sum) { return ClampByte(static_cast<int>(sum / count) + jitter); };
    return Bgr{channel(sb), channel(sg), channel(sr)};
  }

  void Paint(SeedGrowth& g) {
    const std::vector<Point> tags = TagRegion(r, g);
    Box box;
    const Bgr m = RegionColour(tags, box);
    // The red mean shifts the texture for all three channels.
    const int shiftX = g.x + m.r, shiftY = g.y + m.r;
    auto paint = [&](int px, int py) { r.paint(px, py, grain.paint(m, shiftX + px, shiftY + py)); };
    for (const Point p : tags) paint(p.x, p.y);
    // Only the tagged pixels count toward the coverage that ends the region stage; the holes
    // painted next do not.
    painted += static_cast<int>(tags.size());
    ForEachHoleToPaint(g, box.left, box.top, box.right, box.bottom, paint);
    // Whitens the work raster and drops the marks about the seed, so the next region is tagged
    // from a clear square.
    ClearSquare(r, g.x, g.y, g.ring());
  }
};

// Returns false on an abort.
bool PaintRegions(SeedRasters& r, const Grain& grain, RunContext& ctx) {
  const EffectSettings& s = ctx.settings;
  const int p1 = s.param(0), p2 = s.param(1);
  // Painted pixels are counted in units of a 140th of the picture against half of p1: on 140000
  // pixels the unit is 1000, and p1 = 50 ends the stage at 26000 painted.
  const std::int64_t coverage = CoverageUnit(r.width, r.height, 140);
  const std::int64_t percent = CoverageUnit(r.width, r.height, 100);
  const int attempts = CheckedMul(CheckedAdd(r.width, r.height), 100);
  RegionStage stage{r, grain, ctx.rng()};
  for (int k = 0; k <= attempts; ++k) {
    int x, y;
    if (!FindSeed(r, ctx.rng(), x, y)) break;
    if (stage.painted / coverage > p1 / 2) break;
    SeedGrowth growth(r, x, y, p2, k, !ctx.flags.Processing);
    if (!ctx.preview) ctx.pump();
    if (ctx.aborted()) return false;
    // KeepAccepted leaves the accepted pixels of a small growth marked with the seed colour
    // instead of painting them.
    if (growth.ring() >= 4)
      stage.Paint(growth);
    else
      KeepAccepted(r, growth);
    if (k % 150 == 0 && ctx.flags.Processing && !ctx.flags.ManualBrushMode) ctx.showPartial(r.dstRaster);
    if (k % 33 == 0) ctx.progress(static_cast<int>(stage.painted / percent), kProgressTotal, 1, 1);
  }
  return true;
}

void FillUnpainted(const Raster& src, Raster& dst, const Grain& grain) {
  const int w = src.width(), h = src.height();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * h))
  for (int y = 0; y < h; ++y) {
    const Bgr* in = src.scanLine(y);
    Bgr* out = dst.scanLine(y);
    for (int x = 0; x < w; ++x)
      if (out[x] == kWhite) out[x] = grain.paint(in[x], x, y);
  }
}

// Column by column, one draw per pixel: Random(v shr 2) with v the pixel's
// lightness share for watercolour and 0 for impasto. Strips of columns go
// round the threads, row by row, each column drawing from its own seed, the
// one its first draw follows in the column order.
void Tone(Raster& dst, PaintKind kind, int p4, RandomGenerator& rng) {
  constexpr int kStrip = 16;
  const int w = dst.width(), h = dst.height();
  // Column x's first draw is draw x times h from `start`, so any thread count gives the pixels of
  // one column-by-column pass; afterwards the generator is moved past all w x h draws.
  const std::uint32_t start = rng.seed;
  const int strips = (w + kStrip - 1) / kStrip;
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * h))
  for (int strip = 0; strip < strips; ++strip) {
    const int x0 = strip * kStrip, n = std::min(kStrip, w - x0);
    std::uint32_t seeds[kStrip];
    for (int i = 0; i < n; ++i) seeds[i] = SeedAfterDraws(start, std::uint64_t(x0 + i) * h);
    for (int y = 0; y < h; ++y) {
      Bgr* row = dst.scanLine(y) + x0;
      for (int i = 0; i < n; ++i) {
        Bgr& p = row[i];
        // The watercolour share runs from 0 to 23: a white pixel gives 23, a draw bounded by 5,
        // and with p4 at 127 a shift of 23 plus the draw.
        int v = kind == PaintKind::Watercolour ? (p.r + p.g + p.b) >> 5 : 0;
        seeds[i] = seeds[i] * kSeedMul + kSeedAdd;
        v += DrawnFrom(seeds[i], std::uint32_t(v >> 2));
        const int shift = v - 127 + p4;
        p = Bgr{ClampByte(p.b + shift), ClampByte(p.g + shift), ClampByte(p.r + shift)};
      }
    }
  }
  rng.seed = SeedAfterDraws(start, std::uint64_t(w) * h);
}

// Darkens Dst where Src changes toward the right and bottom neighbours,
// more on dark source pixels, by at most 65.
void Contours(const Raster& src, Raster& dst) {
  const int w = src.width(), h = src.height();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * h))
  for (int y = 0; y < h - 1; ++y) {
    const Bgr* row = src.scanLine(y);
    const Bgr* below = src.scanLine(y + 1);
    Bgr* out = dst.scanLine(y);
    for (int x = 0; x < w - 1; ++x) {
      const Bgr c = row[x], right = row[x + 1], down = below[x];
      const int e = std::abs(c.r - right.r) + std::abs(c.g - right.g) + std::abs(c.b - right.b) +
                    std::abs(c.r - down.r) + std::abs(c.g - down.g) + std::abs(c.b - down.b);
      // Example: source mean 100 and e 200 give 256 x 50 / 256 = 50; a black pixel with that e
      // gives 69, capped at 65, a white one 19. The last row and column stay as they are.
      const int q = std::min((356 - (c.r + c.g + c.b) / 3) * (e / 4) / 256, kContourCap);
      if (q >= 5) out[x] = Bgr{ClampByte(out[x].b - q), ClampByte(out[x].g - q), ClampByte(out[x].r - q)};
    }
  }
}

}  // namespace

void RegionGrowingPaint(const Raster& src, Raster& dst, PaintKind kind, RunContext& ctx) {
  CheckColumnReach(src.width());
  const EffectSettings& s = ctx.settings;
  const PaintTextureTable& table =
      kind == PaintKind::Watercolour ? ctx.store.WatercolourTable : ctx.store.ImpastoTable;
  const Grain grain(table, 2 * s.param(4));
  const int w = src.width(), h = src.height();
  Raster work(w, h);
  dst.setSize(w, h);
  dst.fill(kWhite);
  const bool showInPane = ctx.flags.Processing && !ctx.flags.ManualBrushMode;
  if (showInPane) ctx.showPartial(dst);
  SeedRasters rasters(src, dst, work);
  ctx.progress(0, kProgressTotal, 1, 1);
  // On an abort the fill, tone and contour passes are skipped and the busy flag stays set.
  if (!PaintRegions(rasters, grain, ctx)) return;
  FillUnpainted(src, dst, grain);
  ctx.progress(kProgressTotal, kProgressTotal, 1, 1);
  Tone(dst, kind, s.param(3), ctx.rng());
  Contours(src, dst);
  ChangeSaturation(dst, (s.param(2) - 50) * 2, ctx);
  if (ctx.flags.Processing && !ctx.flags.ManualBrushMode) ctx.showPartial(dst);
  ctx.flags.Processing = false;
}

}  // namespace ol
