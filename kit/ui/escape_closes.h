#pragma once
// Esc closes a tool window, as in other desktop programs, unless a run is
// going: then the key goes on to the window's own handling.
#include <functional>

class QWidget;

namespace ol::ui {

void CloseOnEscape(QWidget& window, std::function<bool()> busy);

}  // namespace ol::ui
