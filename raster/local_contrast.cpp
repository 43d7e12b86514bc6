#include "raster/local_contrast.h"

#include <omp.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/arith.h"
#include "raster/row_front.h"
#include "raster/row_loops.h"

namespace ol {
namespace {

// The 16 samples are (a, b) in -2..2 with a <> 0 and a <> b. The two left of
// the centre on its own row may already be rewritten when the routine works
// in place, so a row first sums the other 14 for every pixel, then walks
// left to right adding those two.
// Sum of the 14 samples off the current row's left side, per byte of the row.
OL_ROW_KERNEL void SumFourteen(const std::uint8_t* __restrict r0, const std::uint8_t* __restrict r1,
                               const std::uint8_t* __restrict r2, const std::uint8_t* __restrict r3,
                               const std::uint8_t* __restrict r4, std::size_t from, std::size_t to,
                               std::uint16_t* __restrict sums) {
  auto fourteen = [=](std::size_t i) {
    return std::uint16_t(r0[i - 3] + r0[i + 3] + r0[i + 6] + r1[i - 6] + r1[i + 3] + r1[i + 6] + r2[i + 3] +
                         r2[i + 6] + r3[i - 6] + r3[i - 3] + r3[i + 6] + r4[i - 6] + r4[i - 3] + r4[i + 3]);
  };
  // Blocks of a fixed length, so that the compiler's cheap vector cost model
  // takes the loop.
  constexpr std::size_t kBlock = 32;
  std::size_t i = from;
  for (; i + kBlock <= to; i += kBlock)
    for (std::size_t j = 0; j < kBlock; ++j) sums[i + j] = fourteen(i + j);
  for (; i < to; ++i) sums[i] = fourteen(i);
}

// Truncating division of |x| <= 255 * 255 by a fixed divisor as a multiply:
// with m = ceil(2^32 / |divisor|) the quotient is exact while |x| times the
// rounding excess stays below 2^32, which holds for |divisor| <= 65535;
// larger divisors give 0.
class Quotient {
 public:
  explicit Quotient(int divisor) : negative_(divisor < 0), magic_(MagicOf(std::llabs(divisor))) {}
  static std::uint64_t MagicOf(long long d) { return d > 65535 ? 0 : ((std::uint64_t{1} << 32) + d - 1) / d; }
  int of(int x) const {
    const bool negative = (x < 0) != negative_;
    const int q = int((std::uint64_t(std::abs(x)) * magic_) >> 32);
    return negative ? -q : q;
  }

 private:
  bool negative_;
  std::uint64_t magic_;
};

inline std::uint8_t Push(int c, int m, int d, const Quotient& q) { return ClampByte(c + q.of((c - m) * d)); }

// Rewrites columns x0..x1-1 of row y of dst. Reads go through src's rows, so
// when src is dst they see the rows and pixels already rewritten.
void EnhanceSpan(const ConstRowTable& in, Raster& dst, int y, int x0, int x1, const Quotient& q,
                 std::vector<std::uint16_t>& sums) {
  const int w = in[y].width();
  const std::uint8_t* rows[5];
  for (int b = 0; b < 5; ++b) rows[b] = reinterpret_cast<const std::uint8_t*>(in[y + b - 2].data());
  sums.resize(std::size_t(w) * 3);
  SumFourteen(rows[0], rows[1], rows[2], rows[3], rows[4], std::size_t(x0) * 3, std::size_t(x1) * 3,
              sums.data());
  Bgr* out = dst.data() + std::size_t(y) * dst.width();
  const Bgr* centre = in[y].data();
  for (int x = x0; x < x1; ++x) {
    const std::uint16_t* s = sums.data() + 3 * x;
    const Bgr l2 = centre[x - 2], l1 = centre[x - 1], c = centre[x];
    const int mb = (s[0] + l2.b + l1.b) / 24, mg = (s[1] + l2.g + l1.g) / 24, mr = (s[2] + l2.r + l1.r) / 24;
    const int d = std::abs((c.r - mr) + (c.g - mg) + (c.b - mb)) / 3;
    out[x] = Bgr{Push(c.b, mb, d, q), Push(c.g, mg, d, q), Push(c.r, mr, d, q)};
  }
}

void EnhanceRow(const ConstRowTable& in, Raster& dst, int y, const Quotient& q,
                std::vector<std::uint16_t>& sums) {
  EnhanceSpan(in, dst, y, 2, in[y].width() - 2, q, sums);
}

constexpr int kChunk = 256;  // columns a row takes between looks at the row above

// Row y in place, a chunk at a time once the row above is rewritten two
// columns past it; the row below waits likewise, so it is still unwritten
// where this row reads it. Front slot y - 1 holds row y.
void EnhanceRowAfter(const ConstRowTable& in, Raster& dst, int y, const Quotient& q,
                     std::vector<std::uint16_t>& sums, RowFront& front) {
  const int w = front.width();
  for (int x0 = 2; x0 <= w - 3; x0 += kChunk) {
    const int x1 = std::min(w - 2, x0 + kChunk);
    front.waitFor(y - 2, std::min(w, x1 + 2));
    EnhanceSpan(in, dst, y, x0, x1, q, sums);
    front.reach(y - 1, x1);
  }
  front.reach(y - 1, w);
}

void EnhanceInPlace(const ConstRowTable& in, Raster& dst, const Quotient& q) {
  const int last = dst.height() - 3;
  if (!WorthThreads(std::int64_t(dst.width()) * dst.height())) {
    std::vector<std::uint16_t> sums;
    for (int y = 2; y <= last; ++y) EnhanceRow(in, dst, y, q, sums);
    return;
  }
  RowFront front(last, dst.width());  // slot 0: row 1, which is never rewritten
#pragma omp parallel
  {
    std::vector<std::uint16_t> sums;
    const int t = omp_get_thread_num(), threads = omp_get_num_threads();
    for (int y = 2 + t; y <= last; y += threads) EnhanceRowAfter(in, dst, y, q, sums, front);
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
  const Quotient q(divisor);
  const int last = src.height() - 3;
  if (&src == &dst) return EnhanceInPlace(in, dst, q);
#pragma omp parallel if (WorthThreads(std::int64_t(src.width()) * src.height()))
  {
    std::vector<std::uint16_t> sums;
#pragma omp for schedule(static)
    for (int y = 2; y <= last; ++y) EnhanceRow(in, dst, y, q, sums);
  }
}

}  // namespace ol
