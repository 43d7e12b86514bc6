#include "effects/paint/stamp_window.h"

#include <immintrin.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "effects/paint/byte_lanes.h"
#include "raster/row_loops.h"
#include "raster/vector_pixels.h"

namespace ol {
namespace {

constexpr int kPaint = 250;  // brush values below this are paint

// Bytes 0..m - 1 of a 16-byte chunk set, m in 0..16.
__m128i KeepBelow(int m) { return _mm_andnot_si128(KeepFrom(m), _mm_set1_epi8(-1)); }

// The colour distances |a - b| of n pixel pairs: the byte differences of
// their 3n bytes side by side, 16 at a time, the last 16 read once more
// with the bytes already counted masked off. A run shorter than 16 bytes
// is read as 16, masked, when the 16 bytes from its start can be read
// (`padded`).
[[gnu::always_inline]] inline std::int32_t SumDistances(const Bgr* a, const Bgr* b, int n, bool padded) {
  const std::uint8_t* x = reinterpret_cast<const std::uint8_t*>(a);
  const std::uint8_t* y = reinterpret_cast<const std::uint8_t*>(b);
  const int bytes = 3 * n;
  if (bytes < 16) {
    if (padded) {
      const __m128i keep = KeepBelow(bytes);
      return Total(_mm_sad_epu8(_mm_and_si128(Load(x), keep), _mm_and_si128(Load(y), keep)));
    }
    std::int32_t sum = 0;
    for (int k = 0; k < bytes; ++k) sum += std::abs(int(x[k]) - int(y[k]));
    return sum;
  }
  __m128i sum = _mm_setzero_si128();
  int k = 0;
  for (; k + 16 <= bytes; k += 16) sum = _mm_add_epi64(sum, _mm_sad_epu8(Load(x + k), Load(y + k)));
  if (k < bytes) {
    const __m128i keep = KeepFrom(k - (bytes - 16));
    sum = _mm_add_epi64(sum, _mm_sad_epu8(_mm_and_si128(Load(x + bytes - 16), keep),
                                          _mm_and_si128(Load(y + bytes - 16), keep)));
  }
  return Total(sum);
}

// Row y of a picture, for a row the window walks have already clipped.
const Bgr* RowOf(const Raster& r, int y) { return r.data() + std::size_t(y) * std::size_t(r.width()); }

// Rows 1..height - 2 of a picture at least this wide have 16 bytes after
// the start of each of their pixels.
bool InnerRowsPadded(const Raster& picture) { return picture.width() >= 6; }

// And 31 bytes after the end of any run of them (3 of the row, 3 x width of
// the next) at a picture at least this wide.
bool InnerRowsPadded32(const Raster& picture) { return picture.width() >= 10; }

#define OL_AVX2 __attribute__((target("avx2")))

OL_AVX2 inline __m256i Load32(const std::uint8_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}

// Bytes 0..m - 1 of a 32-byte chunk set, m in 1..32.
OL_AVX2 inline __m256i KeepBelow32(int m) {
  alignas(32) static const std::uint8_t ramp[64] = {
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
      255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
      0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0};
  return Load32(ramp + 32 - m);
}

}  // namespace

void BrushRuns::build(const Raster& brush) {
  side_ = brush.width();
  values_.assign(3 * std::size_t(side_) * side_ + 16, 0);  // 16 bytes from every value
  rowStart_.assign(1, 0);
  runs_.clear();
  std::uint8_t* value = values_.data();
  for (int j = 0; j < side_; ++j) {
    const Bgr* row = brush.scanLine(j);
    bool inRun = false;
    for (int i = 0; i < side_; ++i, value += 3) {
      const std::uint8_t t = row[i].r;
      value[0] = value[1] = value[2] = t;
      if (t >= kPaint) {
        inRun = false;
      } else if (inRun) {
        runs_.back().b = i + 1;
      } else {
        runs_.push_back(Run{i, i + 1});
        inRun = true;
      }
    }
    rowStart_.push_back(int(runs_.size()));
  }
  firstRow_ = 0, lastRow_ = side_ - 1;
  while (firstRow_ < side_ && rowStart_[firstRow_] == rowStart_[firstRow_ + 1]) ++firstRow_;
  while (lastRow_ >= firstRow_ && rowStart_[lastRow_] == rowStart_[lastRow_ + 1]) --lastRow_;
}

TrialWindow::TrialWindow(int left_, int top_, int side, int width, int height)
    : left(left_),
      top(top_),
      i0(std::max(0, 1 - left_)),
      i1(std::min(side - 1, width - 2 - left_)),
      j0(std::max(0, 1 - top_)),
      j1(std::min(side - 1, height - 2 - top_)) {}

RowSums::RowSums(const Raster& src) : stride_(std::size_t(src.width()) + 1) {
  const int w = src.width(), h = src.height();
  sums_.resize(stride_ * std::size_t(h));
#pragma omp parallel for schedule(static) if (WorthThreads(std::int64_t{w} * h))
  for (int y = 0; y < h; ++y) {
    const Bgr* in = src.scanLine(y);
    std::uint64_t* out = &sums_[std::size_t(y) * stride_];
    std::uint64_t sum = 0;
    out[0] = 0;
    for (int x = 0; x < w; ++x) {
      sum += std::uint64_t{in[x].b} | std::uint64_t{in[x].g} << 21 | std::uint64_t{in[x].r} << 42;
      out[x + 1] = sum;
    }
  }
}

namespace {

// The distances of `bytes` bytes from x and y (1 or more) in the four
// 64-bit lanes, 32 bytes at a time, the last chunk masked: 32 bytes from
// each start are read. Each lane stays far below 2^32 for a brush row.
OL_AVX2 inline __m256i RunDistances32(const std::uint8_t* x, const std::uint8_t* y, int bytes) {
  __m256i sums = _mm256_setzero_si256();
  int k = 0;
  for (; k + 32 < bytes; k += 32)
    sums = _mm256_add_epi64(sums, _mm256_sad_epu8(Load32(x + k), Load32(y + k)));
  const __m256i keep = KeepBelow32(bytes - k);
  return _mm256_add_epi64(
      sums, _mm256_sad_epu8(_mm256_and_si256(Load32(x + k), keep), _mm256_and_si256(Load32(y + k), keep)));
}

// RunDistances32 added up over many runs.
struct WideDistances {
  __m256i sums;

  OL_AVX2 WideDistances() : sums(_mm256_setzero_si256()) {}

  OL_AVX2 void add(const std::uint8_t* x, const std::uint8_t* y, int bytes) {
    sums = _mm256_add_epi64(sums, RunDistances32(x, y, bytes));
  }

  OL_AVX2 std::int64_t total() const {
    const __m128i sum = _mm_add_epi64(_mm256_castsi256_si128(sums), _mm256_extracti128_si256(sums, 1));
    return _mm_cvtsi128_si64(sum) + _mm_extract_epi64(sum, 1);
  }
};

// The walk of NarrowSumsUnderPaint over the rows with paint, with the
// distances 32 bytes at a time; pixels are reached by their index from the
// window's corner, which may lie off the picture. The packed sums of 16
// rows of at most 501 pixels keep each channel below 2^21. Runs are clipped
// to the window's columns on the picture only where it leaves them.
template <bool Clipped>
OL_AVX2 PaintSums WideSums(const Raster& src, const RowSums& srcSums, const Raster& dst,
                           const BrushRuns& brush, const TrialWindow& w, int errorSide) {
  const std::uint8_t* s = PixelBytes(src.data());
  const std::uint8_t* d = PixelBytes(dst.data());
  const std::uint64_t* entries = srcSums.entries();
  const std::ptrdiff_t width = src.width(), stride = std::ptrdiff_t(srcSums.stride());
  const int i0 = w.i0, iEnd = w.i1 + 1;
  const int j0 = std::max(w.j0, brush.firstRow()), j1 = std::min(w.j1, brush.lastRow());
  std::ptrdiff_t pixel = (w.top + j0) * width + w.left, entry = (w.top + j0) * stride + w.left;
  PaintSums sums;
  std::int64_t count = 0;
  std::uint64_t packed = 0;
  auto unpack = [&] {
    sums.r += RowSums::Red(packed), sums.g += RowSums::Green(packed), sums.b += RowSums::Blue(packed);
    packed = 0;
  };
  WideDistances error;
  for (int j = j0, rows = 1; j <= j1; ++j, ++rows, pixel += width, entry += stride) {
    const int errorEnd = j < errorSide ? errorSide : 0;
    for (const BrushRuns::Run *run = brush.first(j), *last = brush.end(j); run < last; ++run) {
      int a = run->a, b = run->b;
      if constexpr (Clipped) {
        a = std::max(a, i0), b = std::min(b, iEnd);
        if (a >= b) continue;
      }
      packed += entries[entry + b] - entries[entry + a];
      count += b - a;
      const int e = std::min(b, errorEnd);
      if (a < e) error.add(s + 3 * (pixel + a), d + 3 * (pixel + a), 3 * (e - a));
    }
    if (rows % 16 == 0) unpack();
  }
  unpack();
  sums.count = count;
  sums.error = error.total();
  return sums;
}

OL_AVX2 PaintSums WideSumsUnderPaint(const Raster& src, const RowSums& srcSums, const Raster& dst,
                                     const BrushRuns& brush, const TrialWindow& w, int errorSide) {
  if (w.i0 == 0 && w.i1 == brush.side() - 1) return WideSums<false>(src, srcSums, dst, brush, w, errorSide);
  return WideSums<true>(src, srcSums, dst, brush, w, errorSide);
}

// A row's runs are summed packed: a brush row (at most 501 pixels) keeps
// each channel far below 2^21.
PaintSums NarrowSumsUnderPaint(const Raster& src, const RowSums& srcSums, const Raster& dst,
                               const BrushRuns& brush, const TrialWindow& w, int errorSide) {
  PaintSums sums;
  const bool padded = InnerRowsPadded(src);
  for (int j = w.j0; j <= w.j1; ++j) {
    const int y = w.top + j;
    const Bgr* s = RowOf(src, y);
    const Bgr* d = RowOf(dst, y);
    const bool errorRow = j < errorSide;
    std::uint64_t row = 0;
    brush.forRuns(j, w.i0, w.i1, [&](int a, int b) {
      row += srcSums.run(y, w.left + a, w.left + b);
      sums.count += b - a;
      const int e = std::min(b, errorSide);
      if (errorRow && a < e) sums.error += SumDistances(s + (w.left + a), d + (w.left + a), e - a, padded);
    });
    sums.r += RowSums::Red(row), sums.g += RowSums::Green(row), sums.b += RowSums::Blue(row);
  }
  return sums;
}

}  // namespace

PaintSums SumsUnderPaint(const Raster& src, const RowSums& srcSums, const Raster& dst, const BrushRuns& brush,
                         const TrialWindow& w, int errorSide) {
  if (wideStampWalks && HasAvx2() && InnerRowsPadded32(src))
    return WideSumsUnderPaint(src, srcSums, dst, brush, w, errorSide);
  return NarrowSumsUnderPaint(src, srcSums, dst, brush, w, errorSide);
}

namespace {

// (p x t + c x (255 - t)) shr 8 for 16 bytes, in 16-bit lanes, where every
// sum stays below 65536.
__m128i Blend16(__m128i pk, __m128i tk, __m128i ck) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  auto half = [&](__m128i pw, __m128i tw, __m128i cw) {
    return _mm_srli_epi16(
        _mm_add_epi16(_mm_mullo_epi16(pw, tw), _mm_mullo_epi16(cw, _mm_sub_epi16(full, tw))), 8);
  };
  const __m128i lo =
      half(_mm_unpacklo_epi8(pk, zero), _mm_unpacklo_epi8(tk, zero), _mm_unpacklo_epi8(ck, zero));
  const __m128i hi =
      half(_mm_unpackhi_epi8(pk, zero), _mm_unpackhi_epi8(tk, zero), _mm_unpackhi_epi8(ck, zero));
  return _mm_packus_epi16(lo, hi);
}

std::uint8_t Blend1(int p, int t, int c) { return std::uint8_t((p * t + c * (255 - t)) >> 8); }

// The colour's bytes starting with blue, from byte phase 0, 1 and 2 on:
// a chunk at byte k of a run of pixels takes phase k % 3.
struct ColourLanes {
  std::uint8_t c[3];
  __m128i phases[3];
  explicit ColourLanes(Bgr colour) : c{colour.b, colour.g, colour.r} {
    std::uint8_t bytes[18];
    for (int k = 0; k < 18; k += 3) bytes[k] = c[0], bytes[k + 1] = c[1], bytes[k + 2] = c[2];
    for (int phase = 0; phase < 3; ++phase) phases[phase] = Load(bytes + phase);
  }
};

// The blend of each of n bytes, 16 at a time. When 16 bytes from every start
// can be read and written (`padded`), the last chunk is blended whole and
// only its first bytes kept.
void Blend(std::uint8_t* p, const std::uint8_t* t, int n, const ColourLanes& colour, bool padded) {
  int k = 0;
  for (; k + 16 <= n; k += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k),
                     Blend16(Load(p + k), Load(t + k), colour.phases[k % 3]));
  if (k == n) return;
  if (padded) {
    const __m128i before = Load(p + k), after = Blend16(before, Load(t + k), colour.phases[k % 3]);
    const __m128i keep = KeepFrom(n - k);  // the bytes past the run
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k),
                     _mm_or_si128(_mm_and_si128(keep, before), _mm_andnot_si128(keep, after)));
    return;
  }
  for (; k < n; ++k) p[k] = Blend1(p[k], t[k], colour.c[k % 3]);
}

// The distances |s - blend of d| of n bytes; the last 16 bytes are read
// once more with the bytes already counted masked off, and fewer than 16
// are read as 16, masked, when `padded`.
[[gnu::always_inline]] inline std::int32_t SumBlendDistances(const std::uint8_t* s, const std::uint8_t* d,
                                                             const std::uint8_t* t, int n,
                                                             const ColourLanes& colour, bool padded) {
  auto distances = [&](int k, __m128i keep) {
    const __m128i laid = Blend16(Load(d + k), Load(t + k), colour.phases[k % 3]);
    return _mm_sad_epu8(_mm_and_si128(Load(s + k), keep), _mm_and_si128(laid, keep));
  };
  if (n < 16 && padded) return Total(distances(0, KeepBelow(n)));
  if (n < 16) {
    std::int32_t sum = 0;
    for (int k = 0; k < n; ++k) sum += std::abs(int(s[k]) - Blend1(d[k], t[k], colour.c[k % 3]));
    return sum;
  }
  const __m128i all = _mm_set1_epi8(-1);
  __m128i sum = _mm_setzero_si128();
  int k = 0;
  for (; k + 16 <= n; k += 16) sum = _mm_add_epi64(sum, distances(k, all));
  if (k < n) sum = _mm_add_epi64(sum, distances(n - 16, KeepFrom(k - (n - 16))));
  return Total(sum);
}

// The blend's colour in 16-bit lanes from byte phase 0, 1 and 2 on, and 255
// times it.
struct ColourWords {
  alignas(32) std::uint16_t c[3][16], scaled[3][16];
  OL_AVX2 explicit ColourWords(const ColourLanes& lanes) {
    for (int phase = 0; phase < 3; ++phase) {
      const __m256i words = _mm256_cvtepu8_epi16(lanes.phases[phase]);
      _mm256_store_si256(reinterpret_cast<__m256i*>(c[phase]), words);
      _mm256_store_si256(reinterpret_cast<__m256i*>(scaled[phase]),
                         _mm256_mullo_epi16(words, _mm256_set1_epi16(255)));
    }
  }
  OL_AVX2 __m256i colour(int phase) const {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(c[phase]));
  }
  OL_AVX2 __m256i times255(int phase) const {
    return _mm256_load_si256(reinterpret_cast<const __m256i*>(scaled[phase]));
  }
};

OL_AVX2 inline __m256i Words(const std::uint8_t* p) { return _mm256_cvtepu8_epi16(Load(p)); }

// |s - blend of d| of 16 bytes in 16-bit lanes. d x t + c x (255 - t) is
// (d - c) x t + 255 x c: the wrapped 16-bit product and sum come to the
// exact value, which is below 65536.
OL_AVX2 inline __m256i LaidDistances(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* t,
                                     const ColourWords& colour, int phase) {
  const __m256i spread = _mm256_mullo_epi16(_mm256_sub_epi16(Words(d), colour.colour(phase)), Words(t));
  const __m256i laid = _mm256_srli_epi16(_mm256_add_epi16(spread, colour.times255(phase)), 8);
  return _mm256_abs_epi16(_mm256_sub_epi16(Words(s), laid));
}

// Blend's 16 bytes at p in 16-bit lanes, as LaidDistances lays them.
OL_AVX2 inline __m128i WideBlend16(const std::uint8_t* p, const std::uint8_t* t, const ColourWords& colour,
                                   int phase) {
  const __m256i spread = _mm256_mullo_epi16(_mm256_sub_epi16(Words(p), colour.colour(phase)), Words(t));
  const __m256i laid = _mm256_srli_epi16(_mm256_add_epi16(spread, colour.times255(phase)), 8);
  return _mm_packus_epi16(_mm256_castsi256_si128(laid), _mm256_extracti128_si256(laid, 1));
}

// Blend, 16 bytes to a 256-bit step.
OL_AVX2 [[gnu::always_inline]] inline void WideBlend(std::uint8_t* p, const std::uint8_t* t, int n,
                                                     const ColourLanes& lanes, const ColourWords& colour,
                                                     bool padded) {
  int k = 0, phase = 0;
  for (; k + 16 <= n; k += 16, phase = phase == 2 ? 0 : phase + 1)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k), WideBlend16(p + k, t + k, colour, phase));
  if (k == n) return;
  if (padded) {
    const __m128i before = Load(p + k), after = WideBlend16(p + k, t + k, colour, phase);
    const __m128i keep = KeepFrom(n - k);  // the bytes past the run
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + k),
                     _mm_or_si128(_mm_and_si128(keep, before), _mm_andnot_si128(keep, after)));
    return;
  }
  for (; k < n; ++k) p[k] = Blend1(p[k], t[k], lanes.c[k % 3]);
}

// Rows 1..side - 3 of the patch have a row after them, and row side - 2
// has the patch's last row after it.
bool PatchPadded(const Raster& patch, const BrushRuns& brush) {
  return patch.width() >= 6 && brush.side() >= 6;
}

// The paint on the patch's columns i0..i1 of rows [jBegin, jEnd).
OL_AVX2 void WideLayPaintPart(Raster& patch, const BrushRuns& brush, Bgr colour, int i0, int i1, int jBegin,
                              int jEnd) {
  const ColourLanes lanes(colour);
  const ColourWords words(lanes);
  const bool padded = PatchPadded(patch, brush);
  for (int j = jBegin; j < jEnd; ++j) {
    std::uint8_t* row = RowBytes(patch, j);
    for (const BrushRuns::Run *run = brush.first(j), *last = brush.end(j); run < last; ++run) {
      const int a = std::max(run->a, i0), b = std::min(run->b, i1 + 1);
      if (a < b) WideBlend(row + 3 * a, brush.weights(a, j), 3 * (b - a), lanes, words, padded);
    }
  }
}

// The bytes past a run that a padded blend reads and writes back lie in
// the canvas's next row.
OL_AVX2 void WideLayPaintAt(Raster& canvas, const BrushRuns& brush, int left, int top, Bgr colour) {
  const int side = brush.side(), w = canvas.width(), h = canvas.height();
  const int i0 = std::max(1, -left), i1 = std::min(side - 2, w - 1 - left);
  const int j0 = std::max(1, -top), j1 = std::min(side - 2, h - 1 - top);
  const ColourLanes lanes(colour);
  const ColourWords words(lanes);
  for (int j = j0; j <= j1; ++j) {
    const bool padded = w >= 6 && side >= 6 && top + j + 1 < h;
    std::uint8_t* row = RowBytes(canvas, top + j);
    for (const BrushRuns::Run *run = brush.first(j), *last = brush.end(j); run < last; ++run) {
      const int a = std::max(run->a, i0), b = std::min(run->b, i1 + 1);
      if (a < b) WideBlend(row + 3 * (left + a), brush.weights(a, j), 3 * (b - a), lanes, words, padded);
    }
  }
}

}  // namespace

void LayPaintPart(Raster& patch, const BrushRuns& brush, Bgr colour, const Rect& part) {
  const int n = std::min(patch.width(), brush.side());
  const int i0 = std::max(part.left, 1), i1 = std::min(part.right, n - 1) - 1;
  if (i0 > i1) return;
  const int jBegin = std::max(part.top, 1), jEnd = std::min(part.bottom, n - 1);
  if (wideStampWalks && HasAvx2()) return WideLayPaintPart(patch, brush, colour, i0, i1, jBegin, jEnd);
  const ColourLanes lanes(colour);
  const bool padded = PatchPadded(patch, brush);
  for (int j = jBegin; j < jEnd; ++j) {
    std::uint8_t* row = RowBytes(patch, j);
    brush.forRuns(j, i0, i1,
                  [&](int a, int b) { Blend(row + 3 * a, brush.weights(a, j), 3 * (b - a), lanes, padded); });
  }
}

void LayPaintAt(Raster& canvas, const BrushRuns& brush, int left, int top, Bgr colour) {
  if (wideStampWalks && HasAvx2()) return WideLayPaintAt(canvas, brush, left, top, colour);
  const int side = brush.side(), w = canvas.width(), h = canvas.height();
  const int i0 = std::max(1, -left), i1 = std::min(side - 2, w - 1 - left);
  const int j0 = std::max(1, -top), j1 = std::min(side - 2, h - 1 - top);
  const ColourLanes lanes(colour);
  for (int j = j0; j <= j1; ++j) {
    const bool padded = w >= 6 && side >= 6 && top + j + 1 < h;
    std::uint8_t* row = RowBytes(canvas, top + j);
    brush.forRuns(j, i0, i1, [&](int a, int b) {
      Blend(row + 3 * (left + a), brush.weights(a, j), 3 * (b - a), lanes, padded);
    });
  }
}

// Column 0 of the patch is read from the window's column 0 and column i
// >= 1 from column i - 1; rows alike.
Rect CopiedPart(const Rect& from, int side, int width, int height) {
  if (from.width() <= 0 || from.height() <= 0) return Rect{0, 0, 0, 0};
  auto span = [side](int first, int size, int& a, int& b) {
    a = first >= 0 ? 0 : 1 - first;
    b = std::max(a, std::min(side, size - first + 1));
  };
  Rect r{};
  span(from.left, width, r.left, r.right);
  span(from.top, height, r.top, r.bottom);
  return r;
}

std::array<Rect, 4> PartsAround(const Rect& inner, int side) {
  if (inner.width() <= 0 || inner.height() <= 0) return {Rect{0, 0, side, side}, Rect{}, Rect{}, Rect{}};
  return {Rect{0, 0, side, inner.top}, Rect{0, inner.bottom, side, side},
          Rect{0, inner.top, inner.left, inner.bottom}, Rect{inner.right, inner.top, side, inner.bottom}};
}

void MakePatchPart(Raster& patch, const Raster& dst, const BrushRuns& brush, const Rect& from, Bgr colour,
                   const Rect& part) {
  if (part.left >= part.right) return;
  for (int j = part.top; j < part.bottom; ++j) {
    const Bgr* in = dst.scanLine(from.top + std::max(j - 1, 0)) + from.left;
    Bgr* out = patch.scanLine(j);
    int i = part.left;
    if (i == 0) out[0] = in[0], i = 1;
    if (i < part.right) std::memcpy(out + i, in + (i - 1), std::size_t(part.right - i) * sizeof(Bgr));
  }
  LayPaintPart(patch, brush, colour, part);
}

namespace {

// The error after gathered run by run in 32-bit lanes: each laid run's
// distances in 16-bit lanes (at most 94 chunks of 255 each), folded in at
// its end, and the distances of the pixels left unlaid, whose 64-bit sums
// stay below 2^32.
struct WideLaidError {
  __m256i lanes;

  OL_AVX2 WideLaidError() : lanes(_mm256_setzero_si256()) {}

  // SumBlendDistances's sum of n bytes (1 or more), the last chunk masked:
  // 16 bytes from each start are read.
  OL_AVX2 void add(const std::uint8_t* s, const std::uint8_t* d, const std::uint8_t* t, int n,
                   const ColourWords& colour) {
    __m256i words = _mm256_setzero_si256();
    int k = 0, phase = 0;
    for (; k + 16 < n; k += 16, phase = phase == 2 ? 0 : phase + 1)
      words = _mm256_add_epi16(words, LaidDistances(s + k, d + k, t + k, colour, phase));
    const __m256i keep = _mm256_cvtepi8_epi16(KeepBelow(n - k));
    words =
        _mm256_add_epi16(words, _mm256_and_si256(keep, LaidDistances(s + k, d + k, t + k, colour, phase)));
    lanes = _mm256_add_epi32(lanes, _mm256_madd_epi16(words, _mm256_set1_epi16(1)));
  }

  OL_AVX2 void addUnlaid(const std::uint8_t* x, const std::uint8_t* y, int bytes) {
    lanes = _mm256_add_epi32(lanes, RunDistances32(x, y, bytes));
  }

  OL_AVX2 std::int64_t total() const {
    const __m128i quads = _mm_add_epi32(_mm256_castsi256_si128(lanes), _mm256_extracti128_si256(lanes, 1));
    const __m128i twos = _mm_add_epi32(quads, _mm_unpackhi_epi64(quads, quads));
    return std::int64_t(_mm_cvtsi128_si32(twos)) + _mm_extract_epi32(twos, 1);
  }
};

// NarrowBelowUnderLaidPaint's walk over the rows with paint, with the laid
// runs 16 bytes to a 256-bit step; pixels are reached by their index from
// the window's corner, which may lie off the picture. Runs are clipped as
// in WideSums.
template <bool Clipped>
OL_AVX2 bool WideBelow(const Raster& src, const Raster& dst, const BrushRuns& brush, const TrialWindow& w,
                       Bgr colour, std::int64_t limit) {
  const int side = brush.side(), shift = side & 1;
  const std::uint8_t* s = PixelBytes(src.data());
  const std::uint8_t* d = PixelBytes(dst.data());
  const std::ptrdiff_t width = src.width();
  const int i0 = Clipped ? w.i0 : 0, iEnd = w.i1 + 1;
  const ColourWords words{ColourLanes(colour)};
  WideLaidError error;
  const std::ptrdiff_t rowBytes = 3 * width, up = shift * rowBytes;
  const int j0 = std::max(w.j0, brush.firstRow()), j1 = std::min(w.j1, brush.lastRow());
  std::ptrdiff_t at = 3 * ((w.top + j0) * width + w.left);
  for (int j = j0; j <= j1; ++j, at += rowBytes) {
    // Column i0 of the window's row and of the row the patch copies.
    const std::uint8_t* sRow = s + (at + 3 * i0);
    const std::uint8_t* dRow = d + ((j == 0 ? at : at - up) + 3 * i0);
    const std::uint8_t* tRow = brush.weights(i0, j);
    const int laidEnd = j >= 1 && j <= side - 2 ? side - 1 : 0;
    for (const BrushRuns::Run *run = brush.first(j), *last = brush.end(j); run < last; ++run) {
      int a = run->a, b = run->b;
      if constexpr (Clipped) {
        a = std::max(a, i0), b = std::min(b, iEnd);
        if (a >= b) continue;
      }
      if (a == 0) error.addUnlaid(sRow, dRow, 3), a = 1;
      if (a >= b) continue;
      const int e = std::max(a, std::min(b, laidEnd)), o = 3 * (a - i0);
      if (a < e) error.add(sRow + o, dRow + (o - 3 * shift), tRow + o, 3 * (e - a), words);
      if (e < b) error.addUnlaid(sRow + 3 * (e - i0), dRow + 3 * (e - i0 - shift), 3 * (b - e));
    }
    if (error.total() >= limit) return false;
  }
  return error.total() < limit;
}

OL_AVX2 bool WideBelowUnderLaidPaint(const Raster& src, const Raster& dst, const BrushRuns& brush,
                                     const TrialWindow& w, Bgr colour, std::int64_t limit) {
  if (w.i0 == 0 && w.i1 == brush.side() - 1) return WideBelow<false>(src, dst, brush, w, colour, limit);
  return WideBelow<true>(src, dst, brush, w, colour, limit);
}

// The patch's pixel i of a row comes from the canvas's pixel i of the
// window, or i - 1 for i >= 1 when the side is odd and the copy stretched;
// the paint is laid on columns and rows 1..side - 2.
bool NarrowBelowUnderLaidPaint(const Raster& src, const Raster& dst, const BrushRuns& brush,
                               const TrialWindow& w, Bgr colour, std::int64_t limit) {
  const int side = brush.side(), shift = side & 1;
  auto from = [&](int i) { return i == 0 ? 0 : i - shift; };
  const ColourLanes lanes(colour);
  const bool padded = InnerRowsPadded(src);
  std::int64_t error = 0;
  for (int j = w.j0; j <= w.j1; ++j) {
    const Bgr* s = RowOf(src, w.top + j) + w.left;
    const Bgr* d = RowOf(dst, w.top + from(j)) + w.left;
    const bool laidRow = j >= 1 && j <= side - 2;
    brush.forRuns(j, w.i0, w.i1, [&](int a, int b) {
      if (a == 0) error += SumDistances(s, d, 1, padded), a = 1;
      if (a >= b) return;
      const int laidEnd = laidRow ? std::min(b, side - 1) : a;
      if (a < laidEnd)
        error += SumBlendDistances(PixelBytes(s + a), PixelBytes(d + a - shift), brush.weights(a, j),
                                   3 * (laidEnd - a), lanes, padded);
      if (laidEnd < b) error += SumDistances(s + laidEnd, d + laidEnd - shift, b - laidEnd, padded);
    });
    if (error >= limit) return false;
  }
  return error < limit;
}

}  // namespace

// The error is never negative, so no stamp is kept below a limit of 0.
bool BelowUnderLaidPaint(const Raster& src, const Raster& dst, const BrushRuns& brush, const TrialWindow& w,
                         Bgr colour, std::int64_t limit) {
  if (limit <= 0) return false;
  if (wideStampWalks && HasAvx2() && InnerRowsPadded32(src))
    return WideBelowUnderLaidPaint(src, dst, brush, w, colour, limit);
  return NarrowBelowUnderLaidPaint(src, dst, brush, w, colour, limit);
}

void PutAt(Raster& dst, int left, int top, const Raster& patch) {
  const int x0 = std::max(left, 0), x1 = std::min(left + patch.width(), dst.width());
  const int y0 = std::max(top, 0), y1 = std::min(top + patch.height(), dst.height());
  if (x0 >= x1) return;
  for (int y = y0; y < y1; ++y)
    std::memcpy(dst.scanLine(y) + x0, patch.scanLine(y - top) + (x0 - left),
                std::size_t(x1 - x0) * sizeof(Bgr));
}

void MakeStamp(Raster& made, const Raster& dst, const BrushRuns& brush, const Rect& from, Bgr colour) {
  const int side = brush.side();
  made.setSize(side, side);
  if (side % 2 == 1) return MakePatchPart(made, dst, brush, from, colour, Rect{0, 0, side, side});
  const int x0 = std::max(from.left, 0), x1 = std::min(from.left + side, dst.width());
  const int y0 = std::max(from.top, 0), y1 = std::min(from.top + side, dst.height());
  for (int y = y0; y < y1 && x0 < x1; ++y)
    std::memcpy(made.scanLine(y - from.top) + (x0 - from.left), dst.scanLine(y) + x0,
                std::size_t(x1 - x0) * sizeof(Bgr));
  LayPaintAt(made, brush, 0, 0, colour);
}

}  // namespace ol
