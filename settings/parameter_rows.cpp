#include "settings/parameter_rows.h"

namespace ol {

namespace {
constexpr ParameterRows kUsualRows{32, 412, 44, 476}, kCompactRows{28, 392, 40, 456};
constexpr int kFrameRoom = 60;  // the title bar and a margin above and below
}  // namespace

ParameterRows ParameterRowsFor(int availableHeight) {
  return availableHeight < kUsualRows.clientHeight + kFrameRoom ? kCompactRows : kUsualRows;
}

}  // namespace ol
