#include "effects/sketch/angle_table.h"

#include <cmath>
#include <numeric>

namespace ol {

// The constants are 1.5707 and 3.14159 exactly, not pi/2 and pi.
//
// An entry depends only on the quotient gy / gx, which division rounds the
// same way for every multiple of the pair, so (gx, gy) takes the entry of
// (gx / g, gy / g) for g = gcd(gx, gy), and -gx the entry of gx: only pairs
// of coprime integers with gx > 0 call the extended-precision functions.
AngleTable::AngleTable() {
  for (int gx = 1; gx <= kSpan; ++gx)
    for (int gy = -kSpan; gy <= kSpan; ++gy) {
      const int g = std::gcd(gx, gy);
      if (g > 1) {
        copy(gx, gy, gx / g, gy / g);
        continue;
      }
      const double a = static_cast<double>(atanl(static_cast<long double>(gy) / gx) + 1.5707L);
      set(gx, gy, a);
    }
  for (int gy = -kSpan; gy <= kSpan; ++gy) {
    if (gy == -kSpan) set(0, gy, 3.14159);
    else copy(0, gy, 0, -kSpan);
    for (int gx = 1; gx <= kSpan; ++gx) copy(-gx, -gy, gx, gy);
  }
}

void AngleTable::set(int gx, int gy, double a) {
  angles_[gx + kSpan][gy + kSpan] = a;
  trig_[gx + kSpan][gy + kSpan][0] = cosl(a);
  trig_[gx + kSpan][gy + kSpan][1] = sinl(a);
  for (int i = 0; i < 2; ++i)
    nearTrig_[gx + kSpan][gy + kSpan][i] = static_cast<float>(trig_[gx + kSpan][gy + kSpan][i]);
}

void AngleTable::copy(int gx, int gy, int fromX, int fromY) {
  angles_[gx + kSpan][gy + kSpan] = angles_[fromX + kSpan][fromY + kSpan];
  trig_[gx + kSpan][gy + kSpan][0] = trig_[fromX + kSpan][fromY + kSpan][0];
  trig_[gx + kSpan][gy + kSpan][1] = trig_[fromX + kSpan][fromY + kSpan][1];
  for (int i = 0; i < 2; ++i)
    nearTrig_[gx + kSpan][gy + kSpan][i] = nearTrig_[fromX + kSpan][fromY + kSpan][i];
}

const AngleTable& AngleTable::instance() {
  static const AngleTable* table = new AngleTable();
  return *table;
}

}  // namespace ol
