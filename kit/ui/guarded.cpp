#include "kit/ui/guarded.h"

#include <exception>

#include <QString>

#include "kit/ui/dialogs.h"

namespace ol::ui {

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    Dialogs().showError(QString::fromUtf8(e.what()));
  } catch (...) {
    Dialogs().showError(QStringLiteral("Unknown error"));
  }
}

}  // namespace ol::ui
