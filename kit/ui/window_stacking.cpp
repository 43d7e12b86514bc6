/*
 * Reads the X window manager's stacking list from the root window over Qt's own xcb connection,
 * and turns changes of that property into queued callbacks. Both functions do nothing outside the
 * xcb platform or when the atom is unknown to the server. Each call interns the atom afresh.
 */
#include "kit/ui/window_stacking.h"

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace ol::ui {

namespace {

// xcb hands out replies allocated with malloc, so they are released with free.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_connection_t* Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// The first screen's root window, where the stacking property lives.
xcb_window_t RootOf(xcb_connection_t* c) { return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root; }

xcb_atom_t StackingAtom(xcb_connection_t* c) {
  static const char kName[] = "_NET_CLIENT_LIST_STACKING";
  // only_if_exists is 1: a name the server has never interned comes back as none instead of being
  // created.
  Reply<xcb_intern_atom_reply_t> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, std::strlen(kName), kName), nullptr), &std::free);
  return atom ? atom->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The root window's property changes, which Qt itself asks the server for.
class StackingFilter : public QAbstractNativeEventFilter {
 public:
  StackingFilter(xcb_atom_t atom, std::function<void()> changed)
      : atom_(atom), changed_(std::move(changed)) {}

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
    if (type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit flags events sent by another client; masking it lets those count too.
    if ((event->response_type & ~0x80) != XCB_PROPERTY_NOTIFY) return false;
    if (reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == atom_)
      QMetaObject::invokeMethod(qApp, changed_, Qt::QueuedConnection);
    return false;
  }

 private:
  xcb_atom_t atom_;
  std::function<void()> changed_;
};

}  // namespace

std::vector<WId> WindowManagerStacking() {
  xcb_connection_t* c = Connection();
  if (!c) return {};
  const xcb_atom_t stacking = StackingAtom(c);
  if (stacking == XCB_ATOM_NONE) return {};
  // The length is counted in 32-bit units, so at most 4096 window ids are read.
  constexpr uint32_t kMostWindows = 4096;
  Reply<xcb_get_property_reply_t> list(
      xcb_get_property_reply(c, xcb_get_property(c, 0, RootOf(c), stacking, XCB_ATOM_WINDOW, 0, kMostWindows),
                             nullptr),
      &std::free);
  if (!list || list->format != 32) return {};
  const auto* ids = static_cast<const xcb_window_t*>(xcb_get_property_value(list.get()));
  // The value length is in bytes, four to each window id.
  return std::vector<WId>(ids, ids + xcb_get_property_value_length(list.get()) / 4);
}

void FollowStacking(std::function<void()> changed) {
  xcb_connection_t* c = Connection();
  if (!c) return;
  const xcb_atom_t stacking = StackingAtom(c);
  if (stacking != XCB_ATOM_NONE)
    qApp->installNativeEventFilter(new StackingFilter(stacking, std::move(changed)));
}

}  // namespace ol::ui
