#pragma once
// The "MAX" badge drawn beside a value label that offers the "MAX" mode.
#include <QPixmap>

namespace ol::ui {

QPixmap MaxIconPixmap();

}  // namespace ol::ui
