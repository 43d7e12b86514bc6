#include "effects/sketch/angle_table.h"

#include <cmath>

namespace ol {

// The constants are 1.5707 and 3.14159 exactly, not pi/2 and pi.
AngleTable::AngleTable() {
  for (int gx = -kSpan; gx <= kSpan; ++gx)
    for (int gy = -kSpan; gy <= kSpan; ++gy) {
      double a = gx == 0 ? 3.14159 : static_cast<double>(atanl(static_cast<long double>(gy) / gx) + 1.5707L);
      angles_[gx + kSpan][gy + kSpan] = a;
      trig_[gx + kSpan][gy + kSpan][0] = cosl(a);
      trig_[gx + kSpan][gy + kSpan][1] = sinl(a);
    }
}

const AngleTable& AngleTable::instance() {
  static const AngleTable* table = new AngleTable();
  return *table;
}

}  // namespace ol
