#include "effects/paint/cartoon.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "effects/paint/block_merge.h"
#include "effects/paint/seed_regions.h"
#include "platform/arith.h"
#include "raster/block_contrast.h"
#include "raster/row_front.h"
#include "raster/row_loops.h"
#include "raster/tone.h"

namespace ol {

namespace {

constexpr int kSeedTotal = 85;
constexpr int kMergePasses = 36;
// Rows of blocks and columns of outlines done between two pumps when the
// picture is large enough to share among threads.
constexpr int kMergeChunk = 256;
constexpr int kOutlineChunk = 64;
// Columns a blurred row takes between looks at the row above.

inline Bgr LimitPaint(Bgr c) {
  return Bgr{std::min<std::uint8_t>(c.b, 254), std::min<std::uint8_t>(c.g, 254),
             std::min<std::uint8_t>(c.r, 254)};
}

// The tagged pixels of one column of the seed's square.
struct ColumnTags {
  int count = 0, top = INT32_MAX, bottom = -1;
  std::int64_t sr = 0, sg = 0, sb = 0;
  void add(int y, Bgr c) {
    ++count, top = std::min(top, y), bottom = std::max(bottom, y);
    sr += c.r, sg += c.g, sb += c.b;
  }
  void merge(const ColumnTags& o) {
    count += o.count, top = std::min(top, o.top), bottom = std::max(bottom, o.bottom);
    sr += o.sr, sg += o.sg, sb += o.sb;
  }
};

// The box of the tagged pixels as a scan column by column, rows downward,
// keeps it: the minimum starts at the picture's size and the maximum at 1;
// a coordinate below the minimum lowers it, otherwise one above the maximum
// raises it. Within a column only the first pixel can lower the minimum row.
struct TagBox {
  int minX, minY, maxX = 1, maxY = 1;
  void addColumn(int x, const ColumnTags& c) {
    if (x < minX)
      minX = x;
    else
      maxX = std::max(maxX, x);
    if (c.count > 1) maxX = std::max(maxX, x);
    if (c.top < minY)
      minY = c.top;
    else
      maxY = std::max(maxY, c.top);
    if (c.count > 1) maxY = std::max(maxY, c.bottom);
  }
};

int PaintFlatRegion(SeedRasters& r, SeedGrowth& g) {
  const std::vector<Point> tags = TagRegion(r, g);
  const int ring = g.ring();
  const int x0 = std::max(g.x - ring, 0), x1 = std::min(r.width - 1, g.x + ring);
  std::vector<ColumnTags> columns(x1 - x0 + 1);
  for (const Point p : tags) columns[p.x - x0].add(p.y, r.src[p.y][p.x]);
  ColumnTags all;
  all.count = 1;
  TagBox box{r.width, r.height};
  for (int px = x0; px <= x1; ++px) {
    const ColumnTags& c = columns[px - x0];
    if (c.count == 0) continue;
    all.merge(c);
    box.addColumn(px, c);
  }
  const Bgr colour = LimitPaint(Bgr{std::uint8_t(all.sb / all.count), std::uint8_t(all.sg / all.count),
                                    std::uint8_t(all.sr / all.count)});
  int painted = 0;
  for (const Point p : tags)
    if (p.x >= box.minX && p.x <= box.maxX && p.y >= box.minY && p.y <= box.maxY)
      r.paint(p.x, p.y, colour), ++painted;
  ForEachHoleToPaint(g, box.minX, box.minY, box.maxX, box.maxY,
                     [&](int px, int py) { r.paint(px, py, colour); });
  ClearSquare(r, g.x, g.y, ring);
  return painted;
}

// Returns false on an abort.
bool SeedRegions(SeedRasters& r, RunContext& ctx) {
  const int p1 = ctx.settings.param(0), p2 = ctx.settings.param(1);
  const std::int64_t coverage = CoverageUnit(r.width, r.height, 140);
  const std::int64_t percent = CoverageUnit(r.width, r.height, 100);
  const int attempts = CheckedMul(CheckedAdd(r.width, r.height), 100);
  int painted = 0;
  for (int l = 0; l <= attempts; ++l) {
    int x, y;
    if (!FindSeed(r, ctx.rng(), x, y)) break;
    if (painted / coverage > p1 / 2) break;
    SeedGrowth growth(r, x, y, p2, l, !ctx.flags.Processing);
    if (!ctx.preview) ctx.pump();
    if (ctx.aborted()) return false;
    if (growth.ring() >= 4)
      painted += PaintFlatRegion(r, growth);
    else
      KeepAccepted(r, growth);
    if (l % 150 == 0 && ctx.flags.Processing && !ctx.preview && !ctx.flags.ManualBrushMode)
      ctx.showPartial(r.dstRaster);
    if (l % 33 == 0 && !ctx.preview) ctx.progress(static_cast<int>(painted / percent), kSeedTotal, 1, 3);
  }
  return true;
}

void FillUnpainted(const Raster& src, Raster& dst) {
  const int w = src.width();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * src.height()))
  for (int y = 0; y < src.height(); ++y) {
    const Bgr* in = src.scanLine(y);
    Bgr* out = dst.scanLine(y);
    for (int x = 0; x < w; ++x)
      if (out[x] == kWhite) out[x] = LimitPaint(in[x]);
  }
}

void Posterise(Raster& dst) {
  std::uint8_t level[256];
  for (int c = 0; c < 256; ++c) level[c] = static_cast<std::uint8_t>(std::min(255, c / 11 * 12));
  std::uint8_t* bytes = reinterpret_cast<std::uint8_t*>(dst.data());
  const std::int64_t n = std::int64_t{dst.width()} * dst.height() * 3;
#pragma omp parallel for schedule(static) if (WorthThreads(n / 3))
  for (std::int64_t i = 0; i < n; ++i) bytes[i] = level[bytes[i]];
}

// 36 passes of 2 x 2 blocks on a grid that shifts by one pixel each pass.
void MergeBlocks(Raster& dst, RunContext& ctx) {
  const int blockRows = dst.height() / 2 - 1;
  const bool threaded = WorthThreads(std::int64_t{dst.width()} * dst.height());
  const int chunk = threaded ? kMergeChunk : 1;
  if (!ctx.preview) ctx.progress(0, kMergePasses - 1, 2, 3);
  for (int l = 0; l < kMergePasses; ++l) {
    if (!ctx.preview) ctx.progress(l, kMergePasses - 1, 2, 3);
    if (dst.height() < 4) continue;
    for (int py = 0; py < blockRows; py += chunk) {
      MergeBlockRows(dst, l % 2, py, std::min(py + chunk, blockRows));
      ctx.pump();
    }
  }
  if (!ctx.preview) ctx.progress(100, 100, 2, 3);
}

// Columns x0..x1-1 of row y: the mean of each pixel's 3 x 3 window, with
// the neighbours above and to the left already blurred.
void BlurSpan(Raster& r, int y, int x0, int x1) {
  const Bgr* up = r.scanLine(y - 1);
  Bgr* mid = r.scanLine(y);
  const Bgr* down = r.scanLine(y + 1);
  for (int x = x0; x < x1; ++x) {
    int sb = 0, sg = 0, sr = 0;
    for (const Bgr* row : {up, static_cast<const Bgr*>(mid), down})
      for (int dx = -1; dx <= 1; ++dx) sb += row[x + dx].b, sg += row[x + dx].g, sr += row[x + dx].r;
    mid[x] = Bgr{std::uint8_t(sb / 9), std::uint8_t(sg / 9), std::uint8_t(sr / 9)};
  }
}

// In place, with the bytes of rows outer, columns inner.
void RunningBlur(Raster& r) {
  InPlaceRowsInOrder(r.width(), r.height(), [&](int y, int x0, int x1) { BlurSpan(r, y, x0, x1); });
}

inline int Diff(Bgr a, Bgr b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }

void OutlineColumns(const Raster& blurred, Raster& dst, int threshold, int first, int last) {
  const int h = blurred.height();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{h} * (last - first) * 8))
  for (int y = 1; y < h - 1; ++y) {
    const Bgr* up = blurred.scanLine(y - 1);
    const Bgr* mid = blurred.scanLine(y);
    const Bgr* down = blurred.scanLine(y + 1);
    Bgr* out = dst.scanLine(y);
    for (int x = first; x < last; ++x) {
      const int e = std::min(255, (Diff(up[x], down[x]) + Diff(mid[x - 1], mid[x + 1])) / 3);
      if (e <= threshold) continue;
      const Bgr c = out[x];
      out[x] = Bgr{ClampByte(c.b + 1 - 2 * e), ClampByte(c.g + 1 - 2 * e), ClampByte(c.r + 1 - 2 * e)};
    }
  }
}

// Dark outlines where the blurred source has strong edges, column by column.
void Outline(const Raster& src, Raster& work, Raster& dst, int p4, RunContext& ctx) {
  work = src;
  RunningBlur(work);
  const int w = src.width();
  const int chunk = WorthThreads(std::int64_t{w} * src.height()) ? kOutlineChunk : 1;
  if (!ctx.preview) ctx.progress(0, w, 3, 3);
  for (int x = 1; x < w - 1; x += chunk) {
    const int last = std::min(x + chunk, w - 1);
    for (int c = x; c < last; ++c)
      if (!ctx.preview) ctx.progress(c, w, 3, 3), ctx.pump();
    OutlineColumns(work, dst, 255 - p4, x, last);
  }
}

}  // namespace

void Cartoonify(const Raster& src, Raster& dst, RunContext& ctx) {
  const EffectSettings& s = ctx.settings;
  const int w = src.width(), h = src.height();
  Raster work(w, h);
  dst.setSize(w, h);
  dst.fill(kWhite);
  if (ctx.flags.Processing && !ctx.preview && !ctx.flags.ManualBrushMode) ctx.showPartial(dst);
  SeedRasters rasters(src, dst, work);
  if (!ctx.preview) ctx.progress(0, kSeedTotal, 1, 3);
  if (!SeedRegions(rasters, ctx)) return;
  FillUnpainted(src, dst);
  if (!ctx.preview) ctx.progress(100, 100, 1, 3);
  Posterise(dst);
  MergeBlocks(dst, ctx);
  ChangeBrightness(dst, 2 * s.param(2) - 100);
  Outline(src, work, dst, s.param(3), ctx);
  BlockContrast(dst, 50, ctx);
  ChangeSaturation(dst, (s.param(4) * 100 - 12700) / 127, ctx);
  if (!ctx.preview) ctx.progress(101, 100, 3, 3);
  if (ctx.flags.Processing && !ctx.preview && !ctx.flags.ManualBrushMode) ctx.showPartial(dst);
  ctx.flags.Processing = false;
}

}  // namespace ol
