#include "kit/ui/dialog_owner.h"

#include <QApplication>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QWindow>
#include <functional>

#include "kit/ui/window_focus.h"
#include "kit/ui/window_stacking.h"
#include "kit/ui/window_system.h"

namespace ol::ui {

namespace {

constexpr const char* kPassing = "ol_passing_dialog";

QPointer<QWidget>& LastActive() {
  static QPointer<QWidget> last;
  return last;
}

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

bool TransientFor(const QWindow* window, const QWindow* owner) {
  for (; window; window = window->transientParent())
    if (window == owner) return true;
  return false;
}

// A shown window of the program, as the window manager lists it.
bool ShownWindow(const QWidget* w) {
  if (!w || !w->isVisible() || w->isMinimized()) return false;
  const Qt::WindowType type = w->windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen && type != Qt::Desktop;
}

// A shown window that `modal` may belong to: not the modal, nor a window
// that belongs to it, nor a wholly transparent one (the wait window of a
// script; a window faded during a run comes back, and a modal window above
// it stays above).
bool CanOwn(const QWidget* w, const QWidget* modal) {
  if (!ShownWindow(w) || w == modal || w->windowOpacity() <= 0) return false;
  return !modal || !TransientFor(w->windowHandle(), modal->windowHandle());
}

QWidget* TopmostStacked(const std::function<bool(const QWidget*)>& counts) {
  const std::vector<WId> order = WindowManagerStacking();
  for (auto id = order.rbegin(); id != order.rend(); ++id)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->internalWinId() == *id && counts(w)) return w;
  return nullptr;
}

// A window that stays on top is above the others; among equals, the later
// created one is taken, as the window manager stacks it.
QWidget* TopmostByHints(const QWidget* modal) {
  QWidget* best = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (!CanOwn(w, modal) || w->property(kPassing).toBool()) continue;
    if (!best || w->windowFlags().testFlag(Qt::WindowStaysOnTopHint) ||
        !best->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
      best = w;
  }
  return best;
}

QWidget* Topmost(const QWidget* modal) {
  if (QWidget* stacked = TopmostStacked([modal](const QWidget* w) { return CanOwn(w, modal); }))
    return stacked;
  for (QWidget* w : {QApplication::activeModalWidget(), QApplication::activeWindow(), LastActive().data()})
    if (CanOwn(w, modal)) return w;
  return TopmostByHints(modal);
}

// The modal windows lent to the topmost window, each with the window that
// had the keyboard before it showed.
QHash<const QWidget*, QPointer<QWidget>>& Lent() {
  static QHash<const QWidget*, QPointer<QWidget>> lent;
  return lent;
}

void LendToTopmost(QWidget& modal) {
  QWidget* active = QApplication::activeWindow();
  Lent()[&modal] = active && active != &modal ? active : LastActive().data();
  QWidget* owner = Topmost(&modal);
  if (modal.windowHandle() && owner && owner->windowHandle())
    modal.windowHandle()->setTransientParent(owner->windowHandle());
}

// The window manager gives the focus to the owner of a modal window that
// closes: the keyboard goes back to the window that had it.
void GiveBack(QWidget& modal) {
  const auto lent = Lent().find(&modal);
  if (lent == Lent().end()) return;
  const QPointer<QWidget> back = lent.value();
  Lent().erase(lent);
  QWidget* parent = modal.parentWidget();
  if (modal.windowHandle())
    modal.windowHandle()->setTransientParent(parent ? parent->window()->windowHandle() : nullptr);
  if (back && back->isVisible() && !back->isMinimized()) ActivateQuietly(*back);
}

// The modal window that the user sees, if there is one.
QWidget* SeenModal() {
  QWidget* modal = QApplication::activeModalWidget();
  return modal && modal->isVisible() && modal->windowOpacity() >= 0.01 ? modal : nullptr;
}

bool BelongsTo(const QWidget* w, const QWidget* modal) {
  return w == modal || TransientFor(w->windowHandle(), modal->windowHandle());
}

// Work that goes on under a modal window (a script's run that ends) may
// raise another window of the program above it: the modal one goes back on
// top, asked once for each window that came above it (one in a higher
// layer of the window manager's stays above it).
void KeepModalAbove() {
  static QPointer<QWidget> raisedAbove;
  QWidget* modal = SeenModal();
  // A window made transparent for a while (a script's run) counts: it is
  // made opaque again without a restack.
  QWidget* top = modal ? TopmostStacked(ShownWindow) : nullptr;
  if (!top || BelongsTo(top, modal)) {
    raisedAbove = nullptr;
  } else if (top != raisedAbove) {
    raisedAbove = top;
    modal->raise();
  }
}

// ... and gets the keyboard back from a window that it blocks.
void KeepModalFocused(QWindow* focus) {
  QWidget* modal = SeenModal();
  QWidget* w = WidgetOf(focus);
  if (modal && w && w->windowType() != Qt::Popup && !BelongsTo(w, modal)) ActivateQuietly(*modal);
}

// The show event comes before the window is mapped: the window manager
// reads the owner at the map, and a raise before it does nothing, so the
// owner is what keeps the modal window on top. A Wayland compositor maps a
// new window on top by itself and, when it closes, focuses its owner: there
// the modal keeps its own parent, which the program chose.
class ModalsOnTop : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool show = event->type() == QEvent::Show, hide = event->type() == QEvent::Hide;
    if ((!show && !hide) || event->spontaneous() || !watched->isWidgetType() || !WindowPlacesKnown())
      return false;
    auto* w = static_cast<QWidget*>(watched);
    if (!w->isWindow()) return false;
    if (hide) {
      GiveBack(*w);
    } else if (w->windowModality() != Qt::NonModal) {
      LendToTopmost(*w);
      ActivateQuietly(*w);
    }
    return false;
  }
};

}  // namespace

void KeepModalsOnTop() {
  static bool keeping = false;
  if (keeping || !qApp) return;
  keeping = true;
  qApp->installEventFilter(new ModalsOnTop(qApp));
  FollowStacking(KeepModalAbove);
  QObject::connect(qApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* focus) {
    Remember(focus);
    KeepModalFocused(focus);
  });
}

QWidget* DialogOwner() { return Topmost(nullptr); }

void KeepAboveProgram(QDialog& dialog) {
  dialog.setProperty(kPassing, true);
  dialog.setWindowFlags(dialog.windowFlags() | Qt::WindowStaysOnTopHint);
  dialog.setWindowModality(Qt::ApplicationModal);
}

}  // namespace ol::ui
