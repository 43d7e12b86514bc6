/*
 * Runs a handler and turns any exception into the error dialog of Dialogs(). Before that dialog
 * shows, the fault observer is told when the error counts as a fault.
 */
#include "kit/ui/guarded.h"

#include <exception>

#include "kit/ui/dialogs.h"
#include "platform/errors.h"

namespace ol::ui {

namespace {

std::function<void(const QString&)>& FaultObserver() {
  static std::function<void(const QString&)> observer;
  return observer;
}

bool IsFault(const std::exception& e) {
  const auto* error = dynamic_cast<const PlatformError*>(&e);
  // Any exception that is not a PlatformError is a fault; a PlatformError is one only when its
  // kind orders before Convert.
  return !error || error->kind() < ErrorKind::Convert;
}

void Show(const QString& text, bool fault) {
  if (fault && FaultObserver()) FaultObserver()(text);
  Dialogs().showError(text);
}

}  // namespace

void Guarded(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    Show(QString::fromUtf8(e.what()), IsFault(e));
  } catch (...) {
    Show(QStringLiteral("Unknown error"), true);
  }
}

void ObserveFaults(std::function<void(const QString& text)> observer) {
  FaultObserver() = std::move(observer);
}

}  // namespace ol::ui
