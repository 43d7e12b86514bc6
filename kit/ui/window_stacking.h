#pragma once
// The order in which the window manager stacks the windows on the screen,
// as an X window manager publishes it (_NET_CLIENT_LIST_STACKING).
#include <QWidget>
#include <functional>
#include <vector>

namespace ol::ui {

// The managed windows from the bottom up; empty where the window system
// or its manager does not tell.
std::vector<WId> WindowManagerStacking();

// Calls `changed` from the event loop each time the window manager
// restacks the windows; nothing where it does not tell.
void FollowStacking(std::function<void()> changed);

}  // namespace ol::ui
