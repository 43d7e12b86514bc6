#pragma once
// What the window system does with the windows: the offscreen and minimal
// platforms of the tests frame no window (the offscreen one reports margins
// that nothing draws) and blend none; a Wayland compositor places the
// windows itself and tells no program where they are.

namespace ol::ui {

bool HasWindowSystem();

// Whether the program can put its windows where it wants and learn where
// they are.
bool WindowPlacesKnown();

// Whether windows can be made translucent (not on Wayland, where Qt's
// windows have no opacity).
bool CanBlendWindows();

}  // namespace ol::ui
