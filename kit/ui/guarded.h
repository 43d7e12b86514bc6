#pragma once
// No exception crosses a Qt event handler: every handler runs through
// Guarded, which shows the message as the program's default handler.
#include <functional>

namespace ol::ui {

void Guarded(const std::function<void()>& handler);

}  // namespace ol::ui
