#include "app/drivers.h"

namespace ol {

const DriverSpec* StrokeDriver(int) { return nullptr; }

}  // namespace ol
