#include "kit/ui/dialog_owner.h"

#include <QApplication>
#include <QEvent>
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

// Raises the dialog and gives it the focus each time it is shown: a window
// manager may map a new window beneath the active one and leave the focus.
class TakesFocusWhenShown : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show) {
      auto* w = static_cast<QWidget*>(watched);
      w->raise();
      w->activateWindow();
    }
    return false;
  }
};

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
  if (!dialog.findChild<TakesFocusWhenShown*>(QString(), Qt::FindDirectChildrenOnly))
    dialog.installEventFilter(new TakesFocusWhenShown(&dialog));
}

}  // namespace ol::ui
