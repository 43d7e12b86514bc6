#include "raster/local_contrast.h"

#include <cstdlib>

#include "platform/arith.h"

namespace ol {
namespace {

struct Offset {
  int a, b;
};
// (a, b) in -2..2 with a <> 0 and a <> b.
constexpr Offset kSamples[16] = {{-1, -2}, {1, -2}, {2, -2}, {-2, -1}, {1, -1}, {2, -1}, {-2, 0}, {-1, 0},
                                 {1, 0},   {2, 0},  {-2, 1}, {-1, 1},  {2, 1},  {-2, 2}, {-1, 2}, {1, 2}};

inline std::uint8_t Push(int c, int m, int d, int divisor) { return ClampByte(c + (c - m) * d / divisor); }

// Rewrites row y of dst. Reads go through src's rows, so when src is dst
// they see the rows and pixels already rewritten.
void EnhanceRow(const ConstRowTable& in, Raster& dst, int y, int divisor) {
  const int w = in[y].width();
  Bgr* out = dst.data() + std::size_t(y) * dst.width();
  const Bgr* rows[5];
  for (int b = 0; b < 5; ++b) rows[b] = in[y + b - 2].data();
  for (int x = 2; x <= w - 3; ++x) {
    int sb = 0, sg = 0, sr = 0;
    for (Offset o : kSamples) {
      const Bgr p = rows[o.b + 2][x + o.a];
      sb += p.b, sg += p.g, sr += p.r;
    }
    const int mb = sb / 24, mg = sg / 24, mr = sr / 24;
    const Bgr c = rows[2][x];
    const int d = std::abs((c.r - mr) + (c.g - mg) + (c.b - mb)) / 3;
    out[x] = Bgr{Push(c.b, mb, d, divisor), Push(c.g, mg, d, divisor), Push(c.r, mr, d, divisor)};
  }
}

}  // namespace

void EnhanceLocalContrast(const Raster& src, Raster& dst, int amount) {
  const ConstRowTable in(src);
  if (dst.width() < src.width() || dst.height() < src.height()) raiseRange();
  if (src.width() < 5 || src.height() < 5) return;
  CheckColumnReach(src.width());
  const int divisor = 256 - amount;
  if (divisor == 0) raiseDivByZero();
  const int last = src.height() - 3;
  if (&src == &dst) {
    for (int y = 2; y <= last; ++y) EnhanceRow(in, dst, y, divisor);
    return;
  }
#pragma omp parallel for schedule(static)
  for (int y = 2; y <= last; ++y) EnhanceRow(in, dst, y, divisor);
}

}  // namespace ol
