#include "kit/ui/window_alpha.h"

#include <QGuiApplication>
#include <QWidget>

namespace ol::ui {

void SetWindowAlpha(QWidget* window, int alpha) {
  const QString platform = QGuiApplication::platformName();
  if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal")) return;
  window->setWindowOpacity(alpha / 255.0);
}

}  // namespace ol::ui
