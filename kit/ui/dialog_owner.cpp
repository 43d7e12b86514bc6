#include "kit/ui/dialog_owner.h"

#include <QApplication>
#include <QPointer>
#include <QWindow>

namespace ol::ui {

namespace {

constexpr const char* kPassing = "ol_passing_dialog";

QPointer<QWidget>& LastActive() {
  static QPointer<QWidget> last;
  return last;
}

bool Shown(const QWidget* w) { return w && w->isVisible() && !w->isMinimized(); }

QWidget* WidgetOf(QWindow* window) {
  if (!window) return nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowHandle() == window) return w;
  return nullptr;
}

void Remember(QWindow* window) {
  QWidget* w = WidgetOf(window);
  if (w && !w->property(kPassing).toBool()) LastActive() = w;
}

// A window that stays on top is above the others; among equals, the later
// created one is taken, as the window manager stacks it.
QWidget* TopmostShown() {
  QWidget* best = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!Shown(w) || w->property(kPassing).toBool() || w->windowType() == Qt::SplashScreen) continue;
    if (!best || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
        !best->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      best = w;
  }
  return best;
}

}  // namespace

void FollowActiveWindows() {
  static bool following = false;
  if (following || !qApp) return;
  following = true;
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, &Remember);
}

QWidget* DialogOwner() {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  if (QWidget* active = QApplication::activeWindow()) return active;
  if (Shown(LastActive())) return LastActive();
  return TopmostShown();
}

void KeepAboveProgram(QDialog& dialog) {
  dialog.setProperty(kPassing, true);
  dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowStaysOnTopHint);
  dialog.setWindowModality(Qt::ApplicationModal);
}

}  // namespace ol::ui
