#include "raster/rotate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "platform/arith.h"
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

// Round(a * b - c * d) as extended precision gives it, where estimate is
// that value in double precision. The estimate decides unless it lies within
// a hair of a half, which extended precision settles.
inline int RoundProducts(double estimate, double a, int b, double c, int d) {
  const double nearest = (estimate + kShift) - kShift;
  if (std::fabs(estimate - nearest) > 0.5 - 1e-6)
    return static_cast<int>(Round(static_cast<long double>(a) * b - static_cast<long double>(c) * d));
  return static_cast<int>(nearest);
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
  void fillRow(int y, int x0, int x1) const {
    const int a = 2 * (y - offY_) + 1;
    const double sA = turn_.s * a, cA = turn_.c * a;
    Bgr* out = dst_.data() + std::size_t(y) * dst_.width();
    for (int x = x0; x < x1; ++x) {
      const int e = columnTerm(x);
      const int g = RoundProducts(cE_[x] - sA, turn_.c, e, turn_.s, a);
      const int k = RoundProducts(sE_[x] + cA, turn_.s, e, -turn_.c, a);
      const int sx = w_ / 2 + (g - 1) / 2, sy = h_ / 2 + (k - 1) / 2;
      const bool inside = static_cast<unsigned>(sx) < static_cast<unsigned>(w_) &&
                          static_cast<unsigned>(sy) < static_cast<unsigned>(h_);
      out[x] = inside ? src_.data()[std::size_t(sy) * w_ + sx] : kWhite;
    }
  }

  int width() const { return dst_.width(); }

 private:
  int columnTerm(int x) const { return 2 * (x - offX_) + 1; }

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
    if (rows_.size() >= 128) flush();
  }
  // Tiles of 16 rows by 256 columns keep the source lines they read cached.
  void flush() {
    const int n = static_cast<int>(rows_.size()), w = rotation_.width();
    const int tileRows = (n + 15) / 16, tileCols = (w + 255) / 256;
#pragma omp parallel for schedule(dynamic) if (WorthThreads(std::int64_t{n} * w))
    for (int t = 0; t < tileRows * tileCols; ++t) {
      const int r0 = t / tileCols * 16, x0 = t % tileCols * 256;
      for (int i = r0; i < std::min(n, r0 + 16); ++i) rotation_.fillRow(rows_[i], x0, std::min(w, x0 + 256));
    }
    rows_.clear();
  }

 private:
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
