#include "raster/rank4_network.h"

#include "raster/row_loops.h"

namespace ol {
namespace {

using Byte = std::uint8_t;

// By value, so that the loop vectorizes into plain minimum and maximum.
inline Byte Min(Byte x, Byte y) { return x < y ? x : y; }
inline Byte Max(Byte x, Byte y) { return x < y ? y : x; }
inline Byte Med3(Byte x, Byte y, Byte z) { return Max(Min(x, y), Min(Max(x, y), z)); }

struct Sorted3 {
  Byte lo, mid, hi;
};
inline Sorted3 Sort3(Byte x, Byte y, Byte z) {
  const Byte low = Min(x, y), high = Max(x, y);
  return {Min(low, z), Max(low, Min(high, z)), Max(high, z)};
}

}  // namespace

// With each column sorted into lo <= mid <= hi, the 4th smallest of nine is
// the median of five candidates: L1 and L2 (the middle and largest lo), M0
// and M1 (the smallest and middle mid) and H0 (the smallest hi); that median
// is Med3(L2, max(L1, M0), min(M1, H0)).
OL_ROW_KERNEL void Rank4Row(const Byte* p, const Byte* q, const Byte* s, Byte* out, std::size_t bytes) {
#pragma omp simd
  for (std::size_t j = 0; j < bytes; ++j) {
    const Sorted3 a = Sort3(p[j], q[j], s[j]), b = Sort3(p[j + 3], q[j + 3], s[j + 3]),
                  c = Sort3(p[j + 6], q[j + 6], s[j + 6]);
    const Byte l2 = Max(Max(a.lo, b.lo), c.lo), l1 = Med3(a.lo, b.lo, c.lo);
    const Byte m0 = Min(Min(a.mid, b.mid), c.mid), m1 = Med3(a.mid, b.mid, c.mid);
    const Byte h0 = Min(Min(a.hi, b.hi), c.hi);
    out[j] = Med3(l2, Max(l1, m0), Min(m1, h0));
  }
}

}  // namespace ol
