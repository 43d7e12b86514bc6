#pragma once
// Whether a window system draws the windows: not on the offscreen and
// minimal platforms of the tests, which frame no window (the offscreen one
// reports margins that nothing draws) and blend none.

namespace ol::ui {

bool HasWindowSystem();

}  // namespace ol::ui
