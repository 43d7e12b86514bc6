#include "kit/ui/window_focus.h"

#include <QWidget>

#include "kit/ui/window_system.h"

namespace ol::ui {

void BringToFront(QWidget& window) {
  const bool wasOpen = window.isVisible();
  window.show();
  window.raise();
  if (wasOpen || WindowPlacesKnown()) window.activateWindow();
}

void ActivateQuietly(QWidget& window) {
  if (WindowPlacesKnown()) window.activateWindow();
}

}  // namespace ol::ui
