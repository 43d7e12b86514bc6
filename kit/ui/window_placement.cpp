#include "kit/ui/window_placement.h"

#include <QApplication>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <utility>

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

constexpr int kBorder = 4;  // a frame's usual border, before the window manager tells it

// Whether the window manager has put its frame around the window and said
// how wide it is (_NET_FRAME_EXTENTS, read again at every configure). Margins
// below zero are a frame still being built: Qt measured the client against
// the window manager's first, 1 x 1 frame.
bool Framed(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!handle || !handle->isVisible()) return false;
  if (!HasWindowSystem() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return true;
  const QMargins m = handle->frameMargins();
  return !m.isNull() && std::min({m.left(), m.top(), m.right(), m.bottom()}) >= 0;
}

// Whether the window manager has framed the window and mapped it where it
// chose: it may say the frame's size before it places and maps the window.
bool Placed(const QWidget& window) {
  return Framed(window) && (!HasWindowSystem() || window.windowHandle()->isExposed());
}

// Where the client area lies inside a frame of the usual size.
QPoint UsualClientOffset(const QWidget& window) {
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  return {kBorder, title + kBorder};
}

// A title bar and borders of the usual size around `client`.
QRect UsualFrameAround(const QWidget& window, const QRect& client) {
  const QPoint offset = UsualClientOffset(window);
  return client.adjusted(-offset.x(), -offset.y(), kBorder, kBorder);
}

// The window with its frame; before the window manager has framed it, a
// title bar and borders of the usual size.
QRect FrameOf(const QWidget& window) {
  if (!HasWindowSystem()) return window.geometry();
  const QWindow* handle = window.windowHandle();
  if (Framed(window)) return handle->frameGeometry();
  return UsualFrameAround(window, handle ? handle->geometry() : window.geometry());
}

// The frame of a window that may be in the middle of being shown, whose
// handle does not have the widget's size yet.
QRect DockingFrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!HasWindowSystem() || !handle || Framed(window) || handle->geometry().size() == window.size())
    return FrameOf(window);
  return UsualFrameAround(window, window.geometry());
}

// Where the client area lies inside the frame.
QPoint ClientOffset(const QWidget& window) {
  if (!HasWindowSystem()) return {};
  if (!Framed(window)) return UsualClientOffset(window);
  const QMargins margins = window.windowHandle()->frameMargins();
  return {margins.left(), margins.top()};
}

// Puts the frame's corner at `corner` by placing the client area, which
// window managers honour more reliably than a frame position.
void MoveFrameTo(QWidget& window, QPoint corner) {
  const QPoint client = corner + ClientOffset(window);
  QWindow* handle = window.windowHandle();
  if (!handle || !handle->isVisible() || !HasWindowSystem())
    return window.setGeometry(QRect(client, window.size()));
  handle->setGeometry(QRect(client, handle->size()));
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

using PutRight = std::function<void(QWidget&, const QRect&)>;

// Follows a shown window until the window manager has framed it and its
// frame lies where `wanted` says: each move, resize or exposure the window
// system reports is checked, and `putRight` called when it is not there.
class FrameWatch : public QObject {
 public:
  static constexpr const char* kName = "ol-frame-watch";

  FrameWatch(QWidget& window, std::function<QRect()> wanted, PutRight putRight)
      : QObject(&window), window_(&window), wanted_(std::move(wanted)), putRight_(std::move(putRight)) {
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
        answered_ = true;
        [[fallthrough]];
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
    if (!window_ || !Placed(*window_)) return;
    const QRect wanted = wanted_(), frame = FrameOf(*window_);
    if (frame == wanted && answered_) return deleteLater();
    if (frame == wanted) return;  // our own request: the window manager's answer may still differ
    if (++corrections_ > kMaxCorrections) return deleteLater();
    putRight_(*window_, wanted);
    answered_ = false;
  }

  QPointer<QWidget> window_;
  std::function<QRect()> wanted_;
  PutRight putRight_;
  int corrections_ = 0;
  bool answered_ = true;  // no correction of ours waits for the window manager's move or resize
};

QObject* WatchOf(const QWidget& window) {
  return window.findChild<QObject*>(QLatin1String(FrameWatch::kName), Qt::FindDirectChildrenOnly);
}

void Watch(QWidget& window, std::function<QRect()> wanted, PutRight putRight = SetFrame) {
  delete WatchOf(window);
  new FrameWatch(window, std::move(wanted), std::move(putRight));
}

// The frames of `left` and `right` side by side, `anchor` (one of the two)
// where it is unless the pair must move to lie wholly on its screen.
std::pair<QRect, QRect> PairFrames(const QWidget& left, const QWidget& right, const QWidget& anchor) {
  const QRect l = DockingFrameOf(left), r = DockingFrameOf(right);
  const QScreen* screen = ScreenOf(anchor);
  if (!screen) return {l, r};
  const QRect area = screen->availableGeometry();
  const QRect at = &anchor == &left ? l : r;
  const int pairLeft = &anchor == &left ? at.left() : at.left() - l.width();
  const QRect pair(pairLeft, at.top(), l.width() + r.width(), std::max(l.height(), r.height()));
  const QPoint corner = KeptInside(pair, area);
  return {QRect(KeptInside(QRect(corner, l.size()), area), l.size()),
          QRect(KeptInside(QRect(corner + QPoint(l.width(), 0), r.size()), area), r.size())};
}

void LayPair(QWidget& left, QWidget& right, const QWidget& anchor) {
  const auto [l, r] = PairFrames(left, right, anchor);
  if (l != DockingFrameOf(left)) MoveFrameTo(left, l.topLeft());
  if (r != DockingFrameOf(right)) MoveFrameTo(right, r.topLeft());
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

void DockBeside(QWidget& window, const QWidget& anchor, bool onLeft) {
  const QScreen* screen = ScreenOf(anchor);
  if (!screen || !WindowPlacesKnown()) return;
  const QRect at = DockingFrameOf(anchor), frame = DockingFrameOf(window);
  const QRect docked(QPoint(onLeft ? at.left() - frame.width() : at.right() + 1, at.top()), frame.size());
  const QPoint corner = KeptInside(docked, screen->availableGeometry());
  if (corner != frame.topLeft()) MoveFrameTo(window, corner);
}

void DockPair(QWidget& left, QWidget& right, const QWidget& anchor) {
  if (!WindowPlacesKnown()) return;
  for (QWidget* w : {&left, &right})
    if (QLayout* layout = w->layout()) layout->activate();
  LayPair(left, right, anchor);
  QWidget& other = &anchor == &left ? right : left;
  if (Framed(other)) return;
  const QPointer<QWidget> l(&left), r(&right), a(&anchor == &left ? l : r);
  Watch(
      other,
      [l, r, a, &other] {
        if (!l || !r) return FrameOf(other);
        const auto frames = PairFrames(*l, *r, *a);
        return &other == l.data() ? frames.first : frames.second;
      },
      [l, r, a](QWidget&, const QRect&) {
        if (l && r) LayPair(*l, *r, *a);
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
