/*
 * Answers from the Qt platform plugin's name: offscreen and minimal have no window system, any
 * wayland variant hides window places, and blending needs both.
 */
#include "kit/ui/window_system.h"

#include <QGuiApplication>

namespace ol::ui {

bool HasWindowSystem() {
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

bool WindowPlacesKnown() { return !QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

bool CanBlendWindows() { return HasWindowSystem() && WindowPlacesKnown(); }

}  // namespace ol::ui
