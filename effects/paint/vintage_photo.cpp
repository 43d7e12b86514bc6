/*
 * Ages a photo in three steps. In a full render it first multiplies a vignette into Src. It then
 * blurs Src in place a number of times set by param(1). Finally it writes to Dst a sepia tone of
 * each pixel, stained by a tiled paper texture. The tone works in bands of 256 columns; after each
 * band, pump and progress run once per column of that band.
 */
#include "effects/paint/vintage_photo.h"

#include <algorithm>

#include "platform/arith.h"
#include "platform/canvas_ellipse.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

constexpr int kVignettePen = 2;

// The blur of one repetition, in place and in the order given: later pixels
// read the ones already blurred before them.
class WeightedBlur {
 public:
  WeightedBlur(Raster& bmp, int centreWeight) : b_(bmp), w_(centreWeight) {}

  void run() {
    const int w = b_.width(), h = b_.height();
    // Interior rows run top to bottom first, so each pixel reads an upper row and a left neighbour
    // that are already blurred. The edge passes then read the blurred interior. The four corners
    // are never changed.
    for (int y = 1; y <= h - 2; ++y) InteriorRow(y);
    if (h >= 2) {
      // Edge pixels need a second row, hence h >= 2; they weigh five neighbours where interior
      // pixels weigh eight.
      for (int x = 1; x <= w - 2; ++x) Edge(x, 0, {{-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}});
      for (int x = 1; x <= w - 2; ++x) Edge(x, h - 1, {{-1, 0}, {1, 0}, {-1, -1}, {0, -1}, {1, -1}});
    }
    if (w >= 2) {
      for (int y = 1; y <= h - 2; ++y) Edge(0, y, {{0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}});
      for (int y = 1; y <= h - 2; ++y) Edge(w - 1, y, {{0, -1}, {0, 1}, {-1, -1}, {-1, 0}, {-1, 1}});
    }
  }

 private:
  struct Offset {
    int dx, dy;
  };

  void InteriorRow(int y) {
    const Bgr* up = b_.scanLine(y - 1);
    Bgr* mid = b_.scanLine(y);
    const Bgr* down = b_.scanLine(y + 1);
    for (int x = 1; x <= b_.width() - 2; ++x) {
      int sum[3] = {0, 0, 0};
      for (int k = -1; k <= 1; ++k) {
        Add(sum, up[x + k]);
        Add(sum, down[x + k]);
      }
      Add(sum, mid[x - 1]);
      Add(sum, mid[x + 1]);
      mid[x] = Weighted(sum, mid[x], 8);
    }
  }

  void Edge(int x, int y, std::initializer_list<Offset> neighbours) {
    int sum[3] = {0, 0, 0};
    for (Offset o : neighbours) Add(sum, b_.row(y + o.dy)[x + o.dx]);
    Bgr& c = b_.row(y)[x];
    c = Weighted(sum, c, 5);
  }

  static void Add(int sum[3], const Bgr& p) { sum[0] += p.b, sum[1] += p.g, sum[2] += p.r; }
  Bgr Weighted(const int sum[3], const Bgr& c, int count) const {
    // Example: centre weight 200, eight neighbours of 100 and a centre of 50 give (800 + 10000) /
    // 208 = 51.
    const int d = w_ + count;
    return Bgr{std::uint8_t((sum[0] + w_ * c.b) / d), std::uint8_t((sum[1] + w_ * c.g) / d),
               std::uint8_t((sum[2] + w_ * c.r) / d)};
  }

  Raster& b_;
  int w_;
};

struct ToneParams {
  int strength, stain, sepia, offset;
};

inline int Sepia(int r, int g, int b, int kr, int kg, int kb) { return std::min((kr * r + kg * g + kb * b) / 1000, 255); }

// One pixel: Src stained by the paper texel t, toned, mixed with Src and
// with the stained grey.
inline Bgr Tone(const Bgr& s, int t, const ToneParams& p) {
  // A texel below 190 brightens the pixel and one above 190 darkens it: texel 140 with stain 50
  // adds 50 to each channel.
  const int d = ((190 - t) * p.stain) / 50;
  const int r = ClampByte(s.r + d), g = ClampByte(s.g + d), b = ClampByte(s.b + d);
  // tone is in b, g, r order. source is the unstained pixel, while grey is taken from the stained
  // one.
  const int tone[3] = {Sepia(r, g, b, 272, 534, 131), Sepia(r, g, b, 349, 686, 168), Sepia(r, g, b, 420, 769, 189)};
  const int source[3] = {s.b, s.g, s.r};
  const int grey = (r + g + b) / 3;
  std::uint8_t out[3];
  for (int c = 0; c < 3; ++c) {
    const int mixed = ((255 - p.strength) * source[c]) / 255 + (p.strength * tone[c]) / 255;
    out[c] = ClampByte(mixed * p.sepia / 255 + p.offset + ((255 - p.sepia) * grey) / 255);
  }
  return Bgr{out[0], out[1], out[2]};
}

// Columns x0..x1-1 of every row; pixels are independent of each other.
void ToneColumns(const Raster& src, Raster& dst, const Raster& paper, int x0, int x1, const ToneParams& p) {
  // The paper tiles with a period one less than its size, so its last row and column are never
  // read. A paper one pixel wide or high has no period and raises an error.
  const int periodX = paper.width() - 1, periodY = paper.height() - 1;
  if (periodX <= 0 || periodY <= 0) raiseDivByZero();
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{x1 - x0} * src.height()))
  for (int y = 0; y < src.height(); ++y) {
    const Bgr* s = src.scanLine(y);
    const Bgr* t = paper.scanLine(y % periodY);
    Bgr* d = dst.scanLine(y);
    for (int x = x0; x < x1; ++x) d[x] = Tone(s[x], t[x % periodX].r, p);
  }
}

constexpr int kToneBand = 256;

}  // namespace

void AddVignette(Raster& bmp) {
  const int w = bmp.width(), h = bmp.height();
  Raster mask(w, h);
  const int half = std::max(w, h) / 2;
  for (int i = 0; half > 0 && i <= half; ++i) {
    // Ring i grows the ellipse by i on each side and fades by 1.6 i out of half. With half 100,
    // ring 0 is 255, ring 50 is 51, and every ring from 63 on is 0.
    const int v = (half - (i * 16) / 10) * 255 / half;
    const std::uint8_t grey = v < 0 ? 0 : std::uint8_t(v);
    EllipseOutline(mask, Rect{-i, -i, w + i, h + i}, Bgr{grey, grey, grey}, kVignettePen);
  }
  const std::size_t bytes = std::size_t(w) * h * 3;
  std::uint8_t* p = reinterpret_cast<std::uint8_t*>(bmp.data());
  const std::uint8_t* m = reinterpret_cast<const std::uint8_t*>(mask.data());
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * h))
  // Each byte is scaled by its mask byte over 256, so even a mask of 255 takes 200 down to 199.
  for (std::size_t i = 0; i < bytes; ++i) p[i] = std::uint8_t((p[i] * m[i]) >> 8);
}

void VintagePhoto(Raster& src, Raster& dst, RunContext& ctx) {
  ctx.flags.Processing = true;
  const bool full = !ctx.preview;
  if (full) AddVignette(src);
  const Raster& paper = ctx.store.oldPaper();
  const int w = src.width(), h = src.height();
  dst.setSize(w, h);
  dst.fill(kWhite);
  if (w > kRowPixels || h > kTableRows) raiseRange();

  // p2 sets both the blur count and the centre weight: p2 35 gives 4 blurs with weight 220.
  const int p2 = ctx.settings.param(1), repetitions = p2 / 10 + 1;
  if (full) ctx.progress(0, repetitions, 1, 2);
  for (int k = 0; k < repetitions; ++k) {
    if (full) ctx.progress(k, repetitions, 1, 2);
    ctx.pump();
    WeightedBlur(src, 255 - p2).run();
  }

  if (full) ctx.progress(0, w - 1, 2, 2);
  const ToneParams p{ctx.settings.param(0), ctx.settings.param(2), ctx.settings.param(3), ctx.settings.param(4) - 127};
  for (int x0 = 0; x0 < w; x0 += kToneBand) {
    const int x1 = std::min(x0 + kToneBand, w);
    ToneColumns(src, dst, paper, x0, x1, p);
    // The band is toned first, then pump and progress run once for each of its columns.
    for (int x = x0; x < x1; ++x) {
      ctx.pump();
      if (full) ctx.progress(x, w - 1, 2, 2);
    }
  }
  if (full) ctx.progress(100, 100, 2, 2);
  ctx.flags.Processing = false;
}

}  // namespace ol
