/*
 * Resizes by mixing two source rows and two source columns for each output pixel. Taps
 * precomputes, for every destination column and row, the near source index, its clamped neighbour
 * and a fixed-point fraction; MixEveryRow then fills each destination row, with the vector kernel
 * covering the leading columns and the plain row loop the rest. SmoothResize uses 16-bit fractions
 * with row weights summing to 65537, and ResampleBilinear uses 15-bit ones summing to 32768.
 */
#include "raster/resample.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/arith.h"
#include "raster/resample_rows.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

// Where one destination column or row samples the source: the near index,
// the far neighbour (kept inside the source) and the fraction.
struct Tap {
  int near, far, frac;
};

std::vector<Tap> Taps(int count, std::int64_t step, int shift, int srcSize) {
  std::vector<Tap> taps(count);
  const std::int64_t mask = (std::int64_t{1} << shift) - 1;
  for (int i = 0; i < count; ++i) {
    // With 15 bits, 5 source columns onto 3 give step = (4 << 15) / 3 = 43690; tap 1 has pos
    // 43690, so near 1, far 2 and frac 10922.
    std::int64_t pos = step * i;
    int near = static_cast<int>(std::min<std::int64_t>(pos >> shift, srcSize - 1));
    taps[i] = {near, std::min(near + 1, srcSize - 1), static_cast<int>(pos & mask)};
  }
  return taps;
}

// MulDiv(a, b, 65536) for 0 <= a, b <= 65536, rounding halves up.
inline std::uint32_t MulDiv16(std::uint32_t a, std::uint32_t b) { return (a * b + 32768u) >> 16; }

void CheckResampleSizes(const Raster& src, const Raster& dst, int maxWidth) {
  if (src.width() > maxWidth || dst.width() > maxWidth) raiseRange();
  if (src.empty()) raiseRange();
}

ColumnTable ColumnsOf(const std::vector<Tap>& xs, int srcWidth) {
  ColumnTable cols;
  cols.sourceRowBytes = 3 * srcWidth;
  for (const Tap& t : xs) {
    cols.nearOffset.push_back(3 * t.near);
    cols.farOffset.push_back(3 * t.far);
    cols.fraction.push_back(t.frac);
    // This records, as a column count, the last column whose far neighbour is not the source's
    // last pixel.
    if (t.far < srcWidth - 1) cols.wideReadable = static_cast<int>(cols.fraction.size());
  }
  return cols;
}

void SmoothRow(const Bgr* upper, const Bgr* lower, int fy, const std::vector<Tap>& xs, std::size_t from, Bgr* out) {
  // A lower weight of fy + 1 makes the two row weights sum to 65537; each is split between the
  // near and far column by the fraction, with MulDiv16 rounding.
  const std::uint32_t wy0 = 65536 - fy, wy1 = fy + 1;
  for (std::size_t x = from; x < xs.size(); ++x) {
    const Tap t = xs[x];
    const std::uint32_t w01 = MulDiv16(t.frac, wy0), w00 = wy0 - w01;
    const std::uint32_t w11 = MulDiv16(t.frac, wy1), w10 = wy1 - w11;
    const Bgr a = upper[t.near], b = upper[t.far], c = lower[t.near], d = lower[t.far];
    out[x] = Bgr{std::uint8_t((a.b * w00 + b.b * w01 + c.b * w10 + d.b * w11) >> 16),
                 std::uint8_t((a.g * w00 + b.g * w01 + c.g * w10 + d.g * w11) >> 16),
                 std::uint8_t((a.r * w00 + b.r * w01 + c.r * w10 + d.r * w11) >> 16)};
  }
}

void BilinearRow(const Bgr* upper, const Bgr* lower, int fy, const std::vector<Tap>& xs, std::size_t from, Bgr* out) {
  const std::uint32_t wy0 = 32768 - fy;
  for (std::size_t x = from; x < xs.size(); ++x) {
    const Tap t = xs[x];
    // The weights sum to 32768 per pixel; fy = frac = 16384 gives 8192 to each of the four pixels,
    // which is their average.
    const std::uint32_t w01 = (wy0 * t.frac) >> 15, w00 = wy0 - w01;
    const std::uint32_t w11 = (std::uint32_t(fy) * t.frac) >> 15, w10 = fy - w11;
    const Bgr a = upper[t.near], b = upper[t.far], c = lower[t.near], d = lower[t.far];
    out[x] = Bgr{std::uint8_t((a.b * w00 + b.b * w01 + c.b * w10 + d.b * w11) >> 15),
                 std::uint8_t((a.g * w00 + b.g * w01 + c.g * w10 + d.g * w11) >> 15),
                 std::uint8_t((a.r * w00 + b.r * w01 + c.r * w10 + d.r * w11) >> 15)};
  }
}

using RowLoop = void (*)(const Bgr*, const Bgr*, int, const std::vector<Tap>&, std::size_t, Bgr*);

// Each destination row: the vector kernel over the leading columns, the
// plain loop over the rest.
void MixEveryRow(const Raster& src, Raster& dst, const std::vector<Tap>& xs, const std::vector<Tap>& ys, RowMix mix,
                 RowLoop plainRow) {
  // PrepareVectorColumns sets how many leading columns the vector kernel covers; the plain loop
  // starts at that column, so each column is written once.
  ColumnTable cols = ColumnsOf(xs, src.width());
  const int vectorColumns = PrepareVectorColumns(cols, dst.width());
  const Bgr* in = src.data();
  Bgr* out = dst.data();
  const std::size_t sw = src.width(), dw = dst.width();
  const std::uint32_t one = 1u << mix.shift;
#pragma omp parallel for schedule(dynamic, 8) if (WorthThreads(std::int64_t(dw) * dst.height()))
  // Each iteration writes only its own destination row, so rows can be spread over threads in
  // chunks of eight.
  for (int y = 0; y < dst.height(); ++y) {
    const Bgr* upper = in + ys[y].near * sw;
    const Bgr* lower = in + ys[y].far * sw;
    const std::uint32_t fy = ys[y].frac;
    MixRowsVector(reinterpret_cast<const std::uint8_t*>(upper), reinterpret_cast<const std::uint8_t*>(lower), one - fy,
                  fy + mix.lowerBias, cols, vectorColumns, mix, reinterpret_cast<std::uint8_t*>(out + y * dw));
    plainRow(upper, lower, fy, xs, vectorColumns, out + y * dw);
  }
}

}  // namespace

void SmoothResize(const Raster& src, Raster& dst) {
  // Equal sizes copy Src outright, and an empty Dst is left as it is; both cases return before the
  // sizes are checked.
  if (src.width() == dst.width() && src.height() == dst.height()) {
    dst = src;
    return;
  }
  if (dst.empty()) return;
  CheckResampleSizes(src, dst, kRowPixels);
  // A step of (srcW - 1) x 65536 / dstW maps destination column 0 to source column 0 and spreads
  // the rest toward the last source column.
  const std::vector<Tap> xs = Taps(dst.width(), MulDiv(src.width() - 1, 65536, dst.width()), 16, src.width());
  const std::vector<Tap> ys = Taps(dst.height(), MulDiv(src.height() - 1, 65536, dst.height()), 16, src.height());
  MixEveryRow(src, dst, xs, ys, RowMix{16, 32768, 1}, SmoothRow);
}

void ResampleBilinear(const Raster& src, Raster& dst) {
  if (dst.empty()) return;
  CheckResampleSizes(src, dst, kResampleBilinearMaxWidth);
  // There is no equal-size shortcut here; the same step formula is used at 15 bits.
  const std::int64_t sx = (std::int64_t{src.width() - 1} << 15) / dst.width();
  const std::int64_t sy = (std::int64_t{src.height() - 1} << 15) / dst.height();
  const std::vector<Tap> xs = Taps(dst.width(), sx, 15, src.width());
  const std::vector<Tap> ys = Taps(dst.height(), sy, 15, src.height());
  MixEveryRow(src, dst, xs, ys, RowMix{15, 0, 0}, BilinearRow);
}

}  // namespace ol
