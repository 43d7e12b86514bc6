#include "kit/ui/window_placement.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "kit/ui/window_system.h"

namespace ol::ui {

namespace {

// The widget's screen, or the first one before it has any.
const QScreen* ScreenOf(const QWidget& w) {
  return w.screen() ? w.screen() : QGuiApplication::primaryScreen();
}

// One axis: centred on the target, then pushed inside; the start wins when
// the length does not fit.
int Inside(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// Whether the window manager has put its frame around the window and said
// how wide it is (_NET_FRAME_EXTENTS, read again at every configure).
bool Framed(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!handle || !handle->isVisible()) return false;
  return !HasWindowSystem() || window.windowFlags().testFlag(Qt::FramelessWindowHint) ||
         !handle->frameMargins().isNull();
}

// The window with its frame; before the window manager has framed it, a
// title bar and borders of the usual size.
QRect FrameOf(const QWidget& window) {
  if (!HasWindowSystem()) return window.geometry();
  const QWindow* handle = window.windowHandle();
  const QRect client = handle ? handle->geometry() : window.geometry();
  if (Framed(window)) return handle->frameGeometry();
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  constexpr int kBorder = 4;
  return client.adjusted(-kBorder, -title - kBorder, kBorder, kBorder);
}

// Puts the frame's corner at `corner` by placing the client area, which
// window managers honour more reliably than a frame position.
void MoveFrameTo(QWidget& window, QPoint corner) {
  QWindow* handle = window.windowHandle();
  if (!handle || !HasWindowSystem()) return window.setGeometry(QRect(corner, window.size()));
  const QPoint offset = handle->geometry().topLeft() - FrameOf(window).topLeft();
  handle->setGeometry(QRect(corner + offset, handle->size()));
}

// How much wider and higher the frame is than the client area.
QSize FrameExtra(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return FrameOf(window).size() - (handle ? handle->size() : window.size());
}

// The screen that holds the middle of the frame's title bar, else the first.
const QScreen* ScreenFor(const QRect& frame) {
  constexpr int kTitleBarMiddle = 10;
  const QPoint title(frame.center().x(), frame.top() + kTitleBarMiddle);
  const QScreen* screen = QGuiApplication::screenAt(title);
  return screen ? screen : QGuiApplication::primaryScreen();
}

// The frame placed at `corner` and kept on its screen.
QRect FrameOnScreen(const QWidget& window, QPoint corner, QSize clientSize) {
  const QRect frame(corner, clientSize + FrameExtra(window));
  const QScreen* screen = ScreenFor(frame);
  return screen ? FittedInside(frame, screen->availableGeometry()) : frame;
}

void SetFrame(QWidget& window, const QRect& frame) {
  window.resize(frame.size() - FrameExtra(window));
  MoveFrameTo(window, frame.topLeft());
}

// Follows a shown window until the window manager has framed it and its
// frame lies where `wanted` says: each move, resize or exposure the window
// system reports is checked, and the frame put right when it is not there.
class FrameWatch : public QObject {
 public:
  static constexpr const char* kName = "ol-frame-watch";

  FrameWatch(QWidget& window, std::function<QRect()> wanted)
      : QObject(&window), window_(&window), wanted_(std::move(wanted)) {
    setObjectName(kName);
    window.installEventFilter(this);
    if (QWindow* handle = window.windowHandle()) handle->installEventFilter(this);
    QMetaObject::invokeMethod(this, &FrameWatch::check, Qt::QueuedConnection);
  }

 private:
  // A window manager that will not take the frame there gives up the watch.
  static constexpr int kMaxCorrections = 4;

  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::Move:
      case QEvent::Resize:
      case QEvent::Expose:
      case QEvent::Show:
        QMetaObject::invokeMethod(this, &FrameWatch::check, Qt::QueuedConnection);
        break;
      default:
        break;
    }
    return false;
  }

  void check() {
    if (!window_ || !Framed(*window_)) return;
    const QRect wanted = wanted_(), frame = FrameOf(*window_);
    if (frame == wanted || ++corrections_ > kMaxCorrections) return deleteLater();
    SetFrame(*window_, wanted);
  }

  QPointer<QWidget> window_;
  std::function<QRect()> wanted_;
  int corrections_ = 0;
};

QObject* WatchOf(const QWidget& window) {
  return window.findChild<QObject*>(QLatin1String(FrameWatch::kName), Qt::FindDirectChildrenOnly);
}

void Watch(QWidget& window, std::function<QRect()> wanted) {
  delete WatchOf(window);
  new FrameWatch(window, std::move(wanted));
}

}  // namespace

QRect FittedInside(const QRect& frame, const QRect& area) {
  const QRect sized(frame.topLeft(), frame.size().boundedTo(area.size()));
  return QRect(KeptInside(sized, area), sized.size());
}

void PlaceFrame(QWidget& window, QPoint corner, QSize clientSize) {
  if (!WindowPlacesKnown()) return window.resize(clientSize);
  SetFrame(window, FrameOnScreen(window, corner, clientSize));
  Watch(window, [&window, corner, clientSize] { return FrameOnScreen(window, corner, clientSize); });
}

QPoint FrameCorner(const QWidget& window) { return FrameOf(window).topLeft(); }

bool PlacementPending(const QWidget& window) { return WatchOf(window) != nullptr; }

QPoint CentredInside(const QRect& frame, const QRect& over, const QRect& area) {
  const QPoint centred = over.center() - QPoint(frame.width() / 2, frame.height() / 2);
  return {Inside(centred.x(), frame.width(), area.left(), area.width()),
          Inside(centred.y(), frame.height(), area.top(), area.height())};
}

QPoint KeptInside(const QRect& frame, const QRect& area) {
  return {Inside(frame.left(), frame.width(), area.left(), area.width()),
          Inside(frame.top(), frame.height(), area.top(), area.height())};
}

void KeepOnScreen(QWidget& window) {
  if (!WindowPlacesKnown()) return;
  Watch(window, [&window] {
    const QRect frame = FrameOf(window);
    const QScreen* screen = window.screen();
    return screen ? QRect(KeptInside(frame, screen->availableGeometry()), frame.size()) : frame;
  });
}

void PlaceOver(QWidget& window, const QWidget& main) {
  const QScreen* screen = ScreenOf(main);
  if (!screen || !WindowPlacesKnown()) return;
  if (QLayout* layout = window.layout()) layout->activate();  // a window not shown yet takes its size
  const QRect frame = FrameOf(window);
  MoveFrameTo(window, CentredInside(frame, FrameOf(main), screen->availableGeometry()));
  KeepOnScreen(window);
}

int AvailableHeight(const QWidget& main) {
  const QScreen* screen = ScreenOf(main);
  return screen ? screen->availableGeometry().height() : 1000;
}

}  // namespace ol::ui
