/*
 * Each family table is asked in a fixed order, and the first that knows the code wins.
 */
#include "app/drivers.h"

#include <initializer_list>

namespace ol {

const DriverSpec* DriverFor(int code) {
  for (auto family : {SketchDriver, StrokeDriver, FilterDriver, StylisedDriver})
    if (const DriverSpec* d = family(code)) return d;
  return nullptr;
}

}  // namespace ol
