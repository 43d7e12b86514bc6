#include "raster/rotate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/arith.h"
#include "raster/rotate_rows.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

struct Turn {
  double s, c;  // stored as doubles, so sin(-30 deg) is exactly -0.5
};

Turn TurnOf(int angleDeg) {
  const long double t = -static_cast<long double>(angleDeg) * std::numbers::pi_v<long double> / 180.0L;
  return Turn{static_cast<double>(sinl(t)), static_cast<double>(cosl(t))};
}

int AbsRound(long double v) { return static_cast<int>(std::llabs(Round(v))); }

constexpr double kShift = 6755399441055744.0;  // 1.5 * 2^52: adding it rounds to even

constexpr double kHalfHair = 0.5 - 1e-6;

// The source pixel (W div 2 + (G - 1) div 2, H div 2 + (K - 1) div 2) as an
// index, or -1 outside.
inline std::int32_t SourceIndex(int g, int k, int w, int h) {
  const int sx = w / 2 + (g - 1) / 2, sy = h / 2 + (k - 1) / 2;
  const bool inside = static_cast<unsigned>(sx) < static_cast<unsigned>(w) &&
                      static_cast<unsigned>(sy) < static_cast<unsigned>(h);
  return inside ? sy * w + sx : -1;
}

// The indices for G and K rounded from their double estimates c E - s A and
// s E + c A; `close` marks the columns whose estimate lies within a hair of
// a half, which extended precision must settle. Returns whether any does.
OL_ROW_KERNEL bool EstimateIndices(const double* cE, const double* sE, double sA, double cA, int n, int w,
                                   int h, std::int32_t* index, std::int32_t* close) {
  std::int32_t any = 0;
#pragma omp simd reduction(| : any)
  for (int i = 0; i < n; ++i) {
    const double eg = cE[i] - sA, ek = sE[i] + cA;
    const double ng = (eg + kShift) - kShift, nk = (ek + kShift) - kShift;
    close[i] = (std::fabs(eg - ng) > kHalfHair) | (std::fabs(ek - nk) > kHalfHair);
    any |= close[i];
    index[i] = SourceIndex(static_cast<int>(ng), static_cast<int>(nk), w, h);
  }
  return any != 0;
}

class Rotation {
 public:
  Rotation(const Raster& src, Raster& dst, int angleDeg, RotatedBounds bounds)
      : src_(src), dst_(dst), turn_(TurnOf(angleDeg)), w_(src.width()), h_(src.height()),
        offX_((bounds.width - w_) / 2 + w_ / 2), offY_((bounds.height - h_) / 2 + h_ / 2),
        cE_(dst.width()), sE_(dst.width()) {
    for (int x = 0; x < dst.width(); ++x) {
      cE_[x] = turn_.c * columnTerm(x);
      sE_[x] = turn_.s * columnTerm(x);
    }
  }

  // G := Round(c E - s A), K := Round(s E + c A); the source pixel is
  // (W div 2 + (G - 1) div 2, H div 2 + (K - 1) div 2), white outside.
  // Columns x0..x1 (at most kTileColumns of them).
  void fillRow(int y, int x0, int x1) const {
    const int a = 2 * (y - offY_) + 1;
    std::int32_t index[kTileColumns], close[kTileColumns];
    const int n = x1 - x0;
    if (EstimateIndices(cE_.data() + x0, sE_.data() + x0, turn_.s * a, turn_.c * a, n, w_, h_, index, close))
      for (int i = 0; i < n; ++i)
        if (close[i]) index[i] = exactIndex(x0 + i, a);
    CopyPickedPixels(src_.data(), std::int64_t{w_} * h_, index, n,
                     dst_.data() + std::size_t(y) * dst_.width() + x0);
  }

  static constexpr int kTileColumns = 128;

  int width() const { return dst_.width(); }

 private:
  int columnTerm(int x) const { return 2 * (x - offX_) + 1; }

  std::int32_t exactIndex(int x, int a) const {
    const int e = columnTerm(x);
    const long double s = turn_.s, c = turn_.c;
    return SourceIndex(static_cast<int>(Round(c * e - s * a)), static_cast<int>(Round(s * e + c * a)), w_, h_);
  }

  const Raster& src_;
  Raster& dst_;
  Turn turn_;
  int w_, h_, offX_, offY_;
  std::vector<double> cE_, sE_;
};

// Fills the collected rows together. The run's calls for those rows were
// made in row order; only the working raster fills later, and every row
// whose calls were made is filled, abort or not.
class RowBatch {
 public:
  explicit RowBatch(const Rotation& rotation) : rotation_(rotation) {}
  void add(int y) {
    rows_.push_back(y);
    if (std::int64_t(rows_.size()) * rotation_.width() >= kBatchPixels) flush();
  }
  // Tiles of 32 rows by 128 columns keep the source lines and pages they
  // read cached.
  void flush() {
    const int n = static_cast<int>(rows_.size()), w = rotation_.width();
    const int tileRows = (n + kTileRows - 1) / kTileRows;
    const int tileCols = (w + Rotation::kTileColumns - 1) / Rotation::kTileColumns;
#pragma omp parallel for schedule(dynamic) if (WorthThreads(std::int64_t{n} * w))
    for (int t = 0; t < tileRows * tileCols; ++t) {
      const int r0 = t / tileCols * kTileRows, x0 = t % tileCols * Rotation::kTileColumns;
      for (int i = r0; i < std::min(n, r0 + kTileRows); ++i)
        rotation_.fillRow(rows_[i], x0, std::min(w, x0 + Rotation::kTileColumns));
    }
    rows_.clear();
  }

 private:
  static constexpr int kTileRows = 32;
  // Few enough fills that waking the threads costs little, small enough that
  // the pumps between them keep coming.
  static constexpr std::int64_t kBatchPixels = std::int64_t{1} << 23;

  const Rotation& rotation_;
  std::vector<int> rows_;
};

}  // namespace

RotatedBounds RotatedSize(int width, int height, int angleDeg) {
  const Turn t = TurnOf(angleDeg);
  const long double s = t.s, c = t.c;
  return RotatedBounds{AbsRound(height * s) + AbsRound(width * c), AbsRound(width * s) + AbsRound(height * c)};
}

void RotateImageWithProgress(const Raster& src, Raster& dst, int angleDeg, RunContext& ctx) {
  const RotatedBounds bounds = RotatedSize(src.width(), src.height(), angleDeg);
  CheckColumnReach(src.width());
  CheckColumnReach(bounds.width - 2);
  // A 1-pixel source has bounds of 1: the trimmed result is empty, not negative.
  dst.setSize(std::max(0, bounds.width - 2), std::max(0, bounds.height - 2));
  const Rotation rotation(src, dst, angleDeg, bounds);
  const int pass = angleDeg >= 1 ? 1 : 3;
  const int last = dst.height() - 1;
  RowBatch batch(rotation);
  for (int y = last; y >= 0; --y) {
    if (!ctx.preview && y % 10 == 0) ctx.pump();
    if (ctx.aborted()) break;
    ctx.progress(last - y, last, pass, 3);
    batch.add(y);
  }
  batch.flush();
}

}  // namespace ol
