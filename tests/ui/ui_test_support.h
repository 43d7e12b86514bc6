#pragma once
// Helpers of the window tests.
#include <functional>

namespace ol::ui {

// Runs the main loop (idle moments included) until `done` or the timeout.
bool RunUntil(const std::function<bool()>& done, int timeoutMs = 20000);

}  // namespace ol::ui
