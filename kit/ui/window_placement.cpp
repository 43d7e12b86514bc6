#include "kit/ui/window_placement.h"

#include <QApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "kit/ui/window_system.h"

namespace ol::ui {

namespace {

// The widget's screen, or the first one before it has any.
const QScreen* ScreenOf(const QWidget& w) { return w.screen() ? w.screen() : QGuiApplication::primaryScreen(); }

// One axis: centred on the target, then pushed inside; the start wins when
// the length does not fit.
int Inside(int start, int length, int areaStart, int areaLength) {
  return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

// How long a window manager takes to frame a window that was just shown.
constexpr int kFramedMs = 150;

// A title bar and borders of the usual size around `client`.
QRect UsualFrameAround(const QWidget& window, const QRect& client) {
  const int title = window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
  constexpr int kBorder = 4;
  return client.adjusted(-kBorder, -title - kBorder, kBorder, kBorder);
}

// The window with its frame; before the window manager has framed it, a
// title bar and borders of the usual size.
QRect FrameOf(const QWidget& window) {
  if (!HasWindowSystem()) return window.geometry();
  const QWindow* handle = window.windowHandle();
  QRect frame = handle ? handle->frameGeometry() : window.frameGeometry();
  if (frame.size() != window.size()) return frame;
  return UsualFrameAround(window, frame);
}

// The frame of a window that may be in the middle of being shown, whose
// handle does not have the widget's size yet.
QRect DockingFrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  if (!HasWindowSystem() || !handle || handle->geometry().size() == window.size()) return FrameOf(window);
  return UsualFrameAround(window, window.geometry());
}

// Puts the frame's corner at `corner` by placing the client area, which
// window managers honour more reliably than a frame position.
void MoveFrameTo(QWidget& window, const QRect& frame, QPoint corner) {
  window.setGeometry(QRect(corner + (window.geometry().topLeft() - frame.topLeft()), window.size()));
}

// How much wider and higher the frame is than the client area.
QSize FrameExtra(const QWidget& window) { return FrameOf(window).size() - window.size(); }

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
  MoveFrameTo(window, FrameOf(window), frame.topLeft());
}

}  // namespace

QRect FittedInside(const QRect& frame, const QRect& area) {
  const QRect sized(frame.topLeft(), frame.size().boundedTo(area.size()));
  return QRect(KeptInside(sized, area), sized.size());
}

void PlaceFrame(QWidget& window, QPoint corner, QSize clientSize) {
  SetFrame(window, FrameOnScreen(window, corner, clientSize));
  QTimer::singleShot(kFramedMs, &window, [&window, corner, clientSize] {
    if (!window.isVisible()) return;
    const QRect wanted = FrameOnScreen(window, corner, clientSize);
    if (FrameOf(window) != wanted) SetFrame(window, wanted);
  });
}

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
  QTimer::singleShot(kFramedMs, &window, [&window] {
    QScreen* screen = window.screen();
    if (!screen || !window.isVisible()) return;
    const QRect frame = FrameOf(window);
    const QPoint corner = KeptInside(frame, screen->availableGeometry());
    if (corner != frame.topLeft()) MoveFrameTo(window, frame, corner);
  });
}

void DockBeside(QWidget& window, const QWidget& anchor, bool onLeft) {
  const QScreen* screen = ScreenOf(anchor);
  if (!screen) return;
  const QRect at = DockingFrameOf(anchor), frame = DockingFrameOf(window);
  const QRect docked(QPoint(onLeft ? at.left() - frame.width() : at.right() + 1, at.top()), frame.size());
  const QPoint corner = KeptInside(docked, screen->availableGeometry());
  if (corner != frame.topLeft()) MoveFrameTo(window, frame, corner);
}

namespace {

bool Framed(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return !HasWindowSystem() || (handle && !handle->frameMargins().isNull());
}

// Runs `then` once the window manager has framed `window`, checking again
// every little while for a few seconds at most.
void WhenFramed(QWidget& window, std::function<void()> then, int checksLeft = 40) {
  QTimer::singleShot(kFramedMs, &window, [&window, then = std::move(then), checksLeft] {
    if (!window.isVisible()) return;
    if (Framed(window) || checksLeft == 0)
      then();
    else
      WhenFramed(window, then, checksLeft - 1);
  });
}

void LayPair(QWidget& left, QWidget& right, const QWidget& anchor) {
  const QScreen* screen = ScreenOf(anchor);
  if (!screen) return;
  for (QWidget* w : {&left, &right})
    if (QLayout* layout = w->layout()) layout->activate();
  const QRect area = screen->availableGeometry();
  const QRect l = DockingFrameOf(left), r = DockingFrameOf(right);
  const QRect at = &anchor == &left ? l : r;
  const int pairLeft = &anchor == &left ? at.left() : at.left() - l.width();
  const QRect pair(pairLeft, at.top(), l.width() + r.width(), std::max(l.height(), r.height()));
  const QPoint corner = KeptInside(pair, area);
  const QPoint leftCorner = KeptInside(QRect(corner, l.size()), area);
  const QPoint rightCorner = KeptInside(QRect(corner + QPoint(l.width(), 0), r.size()), area);
  if (leftCorner != l.topLeft()) MoveFrameTo(left, l, leftCorner);
  if (rightCorner != r.topLeft()) MoveFrameTo(right, r, rightCorner);
}

}  // namespace

void DockPair(QWidget& left, QWidget& right, const QWidget& anchor) {
  LayPair(left, right, anchor);
  QWidget& other = &anchor == &left ? right : left;
  if (!Framed(other)) WhenFramed(other, [&left, &right, &anchor] { LayPair(left, right, anchor); });
}

void PlaceOver(QWidget& window, const QWidget& main) {
  const QScreen* screen = ScreenOf(main);
  if (!screen) return;
  if (QLayout* layout = window.layout()) layout->activate();  // a window not shown yet takes its size
  const QRect frame = FrameOf(window);
  const QPoint corner = CentredInside(frame, main.frameGeometry(), screen->availableGeometry());
  MoveFrameTo(window, frame, corner);
  KeepOnScreen(window);
}

int AvailableHeight(const QWidget& main) {
  const QScreen* screen = ScreenOf(main);
  return screen ? screen->availableGeometry().height() : 1000;
}

}  // namespace ol::ui
