#include "kit/ui/window_focus.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "kit/ui/window_system.h"

namespace ol::ui {

namespace {

// The program holds the keyboard: a request to activate one of its windows
// carries the user's last key or click, which the compositor honours.
bool HoldsKeyboard() {
  const QWindow* focus = QGuiApplication::focusWindow();
  return focus && focus->isVisible();
}

}  // namespace

void BringToFront(QWidget& window) {
  const bool wasOpen = window.isVisible();
  window.show();
  window.raise();
  if (WindowPlacesKnown()) return window.activateWindow();
  if (wasOpen && !window.isActiveWindow() && HoldsKeyboard()) window.activateWindow();
}

void ActivateQuietly(QWidget& window) {
  if (WindowPlacesKnown()) window.activateWindow();
}

void ShowOnceFocusLands(QWidget& window) {
  if (WindowPlacesKnown() || HoldsKeyboard()) return window.show();
  auto* wait = new QObject(&window);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, wait,
                   [shown = QPointer<QWidget>(&window), wait] {
                     if (!HoldsKeyboard()) return;
                     wait->deleteLater();
                     QObject::disconnect(qApp, nullptr, wait, nullptr);
                     if (shown) shown->show();
                   });
}

}  // namespace ol::ui
