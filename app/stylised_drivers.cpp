#include "app/drivers.h"

namespace ol {

const DriverSpec* StylisedDriver(int) { return nullptr; }

}  // namespace ol
