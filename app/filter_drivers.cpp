#include "app/drivers.h"

namespace ol {

const DriverSpec* FilterDriver(int) { return nullptr; }

}  // namespace ol
