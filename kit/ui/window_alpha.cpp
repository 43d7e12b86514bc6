/*
 * Maps alpha 0..255 onto Qt's opacity 0.0..1.0, so 128 gives about 0.502.
 */
#include "kit/ui/window_alpha.h"

#include <QWidget>

#include "kit/ui/window_system.h"

namespace ol::ui {

void SetWindowAlpha(QWidget* window, int alpha) {
  if (!CanBlendWindows()) return;
  window->setWindowOpacity(alpha / 255.0);
}

}  // namespace ol::ui
