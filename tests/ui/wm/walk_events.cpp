/*
 * Chooses and performs the random walk's events on the program's Qt windows. Choose looks at what
 * is open, an active popup first, then a modal window, then any shown window, and builds a
 * WalkEvent naming its target by window class, widget class and rank among the reachable widgets
 * of that class, with positions stored as fractions of the widget's size. Perform resolves that
 * description again against the live widgets and drives QTest, so a list of events can be replayed
 * and printed through describe. Random numbers come only from the WalkRandom passed in.
 */
#include "tests/ui/wm/walk_events.h"

#include <cxxabi.h>

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "app/ui/main_window.h"
#include "i18n/language_table.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {

namespace {

// The custom widgets that take clicks and drags anywhere on them.
const QStringList& PointedWidgets() {
  // Matched against ClassOf's demangled names, so each entry must carry the full namespace.
  static const QStringList names{
      QStringLiteral("ol::ui::PaneWidget"),     QStringLiteral("ol::ui::ToolbarPanel"),
      QStringLiteral("ol::ui::EffectListBox"),  QStringLiteral("ol::ui::PreviewPicture"),
      QStringLiteral("ol::ui::ClickableLabel"), QStringLiteral("ol::ui::SplitterHandle"),
      QStringLiteral("ol::ui::MaxIcon"),
  };
  return names;
}

bool Pointed(const QWidget* w) { return PointedWidgets().contains(ClassOf(w)); }

// The composite widget that `w` is a part of: the user aims at the whole.
const QWidget* CompositeOf(const QWidget* w) {
  // Stops at the window boundary, so a widget is only ever part of a composite inside its own
  // window.
  for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
    if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p) ||
        qobject_cast<const QAbstractItemView*>(p))
      return p;
  return nullptr;
}

// Spin box and combo box parts, and an item view's scroll bars, are skipped so the walk aims at
// the whole widget; the one exception is a line edit opened as a cell editor inside an item view.
bool Interesting(const QWidget* w) {
  // An item view's cell editor is aimed at; the parts of the others are not.
  if (const QWidget* whole = CompositeOf(w))
    return qobject_cast<const QLineEdit*>(w) && qobject_cast<const QAbstractItemView*>(whole);
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
         qobject_cast<const QComboBox*>(w) || qobject_cast<const QLineEdit*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractItemView*>(w) ||
         qobject_cast<const QTabBar*>(w) || qobject_cast<const QMenuBar*>(w) || Pointed(w);
}

bool Reachable(const QWidget* w, const QWidget* window) {
  // A widget needs more than two pixels each way and some unobscured area, so hidden or collapsed
  // ones are never picked.
  return w->window() == window && w->isVisible() && w->isEnabled() && w->width() > 2 && w->height() > 2 &&
         !w->visibleRegion().isEmpty();
}

// The order of this list defines a widget's rank: WidgetEvent records an index into it and Target
// reads the same index back, so both must filter with the same class name.
QList<QWidget*> TargetsIn(QWidget* window, const QString& className) {
  QList<QWidget*> found;
  for (QWidget* w : window->findChildren<QWidget*>())
    if (Reachable(w, window) && Interesting(w) && (className.isEmpty() || ClassOf(w) == className))
      found << w;
  return found;
}

QWidget* WindowOfClass(const QString& className) {
  // The active popup is searched first because ShownWindows leaves popups out.
  if (QWidget* popup = QApplication::activePopupWidget(); popup && ClassOf(popup) == className) return popup;
  for (QWidget* w : ShownWindows())
    if (ClassOf(w) == className) return w;
  return nullptr;
}

QWidget* Target(const WalkEvent& e) {
  QWidget* window = WindowOfClass(e.window);
  if (!window) return nullptr;
  // An event whose widget class equals its window class aims at the window itself, as recorded by
  // Choose for popup menu clicks.
  if (e.widget == e.window) return window;
  QList<QWidget*> targets = TargetsIn(window, e.widget);
  // A rank beyond the current targets, as when a replay finds fewer widgets, yields no target and
  // the event is skipped.
  return e.rank < targets.size() ? targets[e.rank] : nullptr;
}

QList<QAction*> ShownItems(const QList<QAction*>& actions) {
  QList<QAction*> shown;
  for (QAction* a : actions)
    if (a->isVisible() && !a->isSeparator() && !a->text().isEmpty()) shown << a;
  return shown;
}

// Items the walk leaves alone: quitting ends it, the update check asks the network.
bool LeftAlone(const QAction* a) {
  // Finds once, by its English text, the table line of the update item, so the same line can then
  // be read in whichever language the main window shows.
  static const int updateLine = [] {
    for (int n = 0; n < kLanguageLines + 2; ++n)
      if (EnglishTable().line(n) == "Check for update") return n;
    return -1;
  }();
  TForm1* main = nullptr;
  // The owning main window is found by walking up the action's parents; without one, only the
  // Ctrl+Q test applies.
  for (QObject* o = a->parent(); o && !main; o = o->parent()) main = dynamic_cast<TForm1*>(o);
  const QString update = main ? QString::fromStdString(main->texts().line(updateLine)) : QString();
  return a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_Q) || (!update.isEmpty() && a->text() == update);
}

// n must be at least 1; every caller checks its list for emptiness first.
int Pick(WalkRandom& random, int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }
double Between(WalkRandom& random, double lo, double hi) {
  return std::uniform_real_distribution<double>(lo, hi)(random);
}
bool Chance(WalkRandom& random, double p) { return Between(random, 0, 1) < p; }
// Keeps 3% away from each edge so a point never lands on a widget's border.
QPointF AnyPoint(WalkRandom& random) { return {Between(random, 0.03, 0.97), Between(random, 0.03, 0.97)}; }

QString RandomText(WalkRandom& random) {
  // Cases 1 and 2 share a branch, so small numbers from 0 to 199 come twice as often as the
  // others; case 0 spans -10 to 4989.
  switch (Pick(random, 9)) {
    case 0:
      return QString::number(Pick(random, 5000) - 10);
    case 1:
    case 2:
      return QString::number(Pick(random, 200));
    case 3:
      return {};
    case 4:
      return QStringLiteral("abc");
    case 5:
      return QString(300, QLatin1Char('x'));
    case 6:
      return QStringLiteral("12.5");
    case 7:
      return QStringLiteral("-");
    default:
      return QStringLiteral("\u00e9\u4e2d %1").arg(Pick(random, 100));
  }
}

// A file name the dialogs may take: the photo, a new file in the walk's
// folder, a missing one, or the folder itself.
QString RandomPath(WalkRandom& random, const WalkFiles& files) {
  static const char* kEndings[] = {".jpg", ".png", ".bmp", ".ols", ".txt", ""};
  // Cases 2 and 3 both build a new name, so half the picks are "walk-N" with N from 0 to 3 and one
  // of six endings, the last one empty.
  switch (Pick(random, 4)) {
    case 0:
      return files.photo;
    case 1:
      return files.folder;
    default:
      return files.folder + QStringLiteral("/walk-%1%2").arg(Pick(random, 4)).arg(kEndings[Pick(random, 6)]);
  }
}

WalkEvent KeyEvent(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  WalkEvent e;
  e.kind = WalkEvent::Kind::Key;
  e.key = key;
  e.modifiers = modifiers;
  return e;
}

WalkEvent AnyKey(WalkRandom& random) {
  // Escape is listed twice, so it is drawn twice as often as any other key.
  static const std::pair<int, Qt::KeyboardModifiers> kKeys[] = {
      {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Escape, Qt::NoModifier}, {Qt::Key_Return, Qt::NoModifier},
      {Qt::Key_F10, Qt::NoModifier},    {Qt::Key_F5, Qt::NoModifier},     {Qt::Key_Z, Qt::ControlModifier},
      {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Insert, Qt::NoModifier}, {Qt::Key_D, Qt::ControlModifier},
      {Qt::Key_F12, Qt::NoModifier},    {Qt::Key_F9, Qt::NoModifier},     {Qt::Key_R, Qt::ControlModifier},
      {Qt::Key_T, Qt::ControlModifier}, {Qt::Key_B, Qt::ControlModifier}, {Qt::Key_S, Qt::ControlModifier},
      {Qt::Key_O, Qt::ControlModifier}, {Qt::Key_C, Qt::ControlModifier}, {Qt::Key_V, Qt::ControlModifier},
      {Qt::Key_A, Qt::ControlModifier}, {Qt::Key_P, Qt::ControlModifier}, {Qt::Key_L, Qt::NoModifier},
      {Qt::Key_R, Qt::NoModifier},      {Qt::Key_Tab, Qt::NoModifier},    {Qt::Key_Space, Qt::NoModifier},
      {Qt::Key_Up, Qt::NoModifier},     {Qt::Key_Down, Qt::NoModifier},   {Qt::Key_Delete, Qt::NoModifier},
      {Qt::Key_F1, Qt::NoModifier},     {Qt::Key_Plus, Qt::NoModifier},   {Qt::Key_Minus, Qt::NoModifier},
  };
  const auto& [key, modifiers] = kKeys[Pick(random, int(std::size(kKeys)))];
  return KeyEvent(key, modifiers);
}

WalkEvent MenuEvent(WalkRandom& random, QWidget* window, QMenuBar* bar, int rank) {
  WalkEvent e;
  e.kind = WalkEvent::Kind::Menu;
  e.window = ClassOf(window);
  e.widget = ClassOf(bar);
  e.rank = rank;
  // Indices are taken in ShownItems, including disabled items, because PerformMenu indexes the
  // same list; only the choice is limited to enabled items that are not left alone.
  QList<QAction*> items = ShownItems(bar->actions());
  while (!items.isEmpty()) {
    QList<QAction*> usable;
    for (QAction* a : items)
      if (a->isEnabled() && !LeftAlone(a)) usable << a;
    if (usable.isEmpty()) break;
    QAction* a = usable[Pick(random, int(usable.size()))];
    e.items.push_back(int(items.indexOf(a)));
    e.itemTexts << a->text();
    // An item without a submenu ends the path; one with a submenu descends a level and picks
    // again.
    if (!a->menu()) break;
    items = ShownItems(a->menu()->actions());
  }
  return e;
}

// An event on one widget, as its kind takes them.
WalkEvent WidgetEvent(WalkRandom& random, const WalkFiles& files, QWidget* window, QWidget* w) {
  WalkEvent e;
  e.window = ClassOf(window);
  e.widget = ClassOf(w);
  // The rank is this widget's place among reachable widgets of its class, so Target finds it again
  // on replay.
  e.rank = int(TargetsIn(window, e.widget).indexOf(w));
  // Buttons and other plain widgets are clicked near their middle, between 30% and 70% of each
  // side.
  e.at = {Between(random, 0.3, 0.7), Between(random, 0.3, 0.7)};
  if (auto* bar = qobject_cast<QMenuBar*>(w)) return MenuEvent(random, window, bar, e.rank);
  if (qobject_cast<QAbstractSlider*>(w)) {
    const int how = Pick(random, 10);
    // Of ten draws, 0 to 4 click, 5 to 7 drag and 8 to 9 press a key; draw 0 and every drag start
    // at the handle. A key is drawn in every case, though only the key kind uses it.
    e.kind = how < 5 ? WalkEvent::Kind::Click : how < 8 ? WalkEvent::Kind::Drag : WalkEvent::Kind::Key;
    e.at = AnyPoint(random);
    e.to = AnyPoint(random);
    e.fromHandle = how == 0 || e.kind == WalkEvent::Kind::Drag;
    static const int kSliderKeys[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                      Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
    e.key = kSliderKeys[Pick(random, 6)];
    return e;
  }
  if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w)) {
    e.kind = Chance(random, 0.75) ? WalkEvent::Kind::Type : WalkEvent::Kind::Click;
    // Qt's file dialog names its name field "fileNameEdit", which gets paths instead of random
    // text.
    const bool fileName = w->objectName() == QLatin1String("fileNameEdit");
    e.text = fileName ? RandomPath(random, files) : RandomText(random);
    return e;
  }
  if (qobject_cast<QAbstractItemView*>(w) || Pointed(w) || qobject_cast<QTabBar*>(w)) {
    const int how = Pick(random, 10);
    // Of ten draws, 0 to 5 click, 6 and 7 double-click and 8 and 9 drag.
    e.kind = how < 6   ? WalkEvent::Kind::Click
             : how < 8 ? WalkEvent::Kind::DoubleClick
                       : WalkEvent::Kind::Drag;
    e.at = AnyPoint(random);
    e.to = AnyPoint(random);
    return e;
  }
  e.kind = Chance(random, 0.92) ? WalkEvent::Kind::Click : WalkEvent::Kind::DoubleClick;
  return e;
}

WalkEvent InWindow(WalkRandom& random, const WalkFiles& files, QWidget* window) {
  QList<QWidget*> targets = TargetsIn(window, {});
  // A window with nothing to aim at gets Escape, which usually closes it.
  if (targets.isEmpty()) return KeyEvent(Qt::Key_Escape);
  return WidgetEvent(random, files, window, targets[Pick(random, int(targets.size()))]);
}

WalkEvent InFileDialog(WalkRandom& random, const WalkFiles& files, QFileDialog* dialog) {
  if (Chance(random, 0.3)) return KeyEvent(Qt::Key_Escape);
  // Typing a name is the likeliest way forward in a file dialog, so the name field, when
  // reachable, always gets typed text rather than a click.
  if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      name && Reachable(name, dialog)) {
    WalkEvent e = WidgetEvent(random, files, dialog, name);
    e.kind = WalkEvent::Kind::Type;
    return e;
  }
  return InWindow(random, files, dialog);
}

WalkEvent InModal(WalkRandom& random, const WalkFiles& files, QWidget* modal, int steps) {
  // After eight steps in the same modal window, each event has an even chance of being Escape, so
  // the walk does not stay in a dialog forever.
  if (steps >= 8 && Chance(random, 0.5)) return KeyEvent(Qt::Key_Escape);
  if (auto* dialog = qobject_cast<QFileDialog*>(modal)) return InFileDialog(random, files, dialog);
  if (Chance(random, 0.15)) return KeyEvent(Chance(random, 0.5) ? Qt::Key_Escape : Qt::Key_Return);
  // A message box is answered through one of its push buttons rather than any widget in it.
  if (qobject_cast<QMessageBox*>(modal)) {
    QList<QWidget*> buttons;
    for (QWidget* w : TargetsIn(modal, {}))
      if (qobject_cast<QPushButton*>(w)) buttons << w;
    if (!buttons.isEmpty())
      return WidgetEvent(random, files, modal, buttons[Pick(random, int(buttons.size()))]);
  }
  return InWindow(random, files, modal);
}

QPoint PointIn(const QWidget* w, QPointF fraction) {
  // Maps a fraction to a pixel inside the widget: on a width of 101, 0.5 gives int(0.5 * 100) =
  // 50.
  return {int(fraction.x() * (w->width() - 1)), int(fraction.y() * (w->height() - 1))};
}

QPoint HandleCentre(QWidget* w, QPoint otherwise) {
  auto* slider = qobject_cast<QSlider*>(w);
  // Widgets other than QSlider, such as scroll bars, keep the given point.
  if (!slider) return otherwise;
  QStyleOptionSlider option;
  option.initFrom(slider);
  option.orientation = slider->orientation();
  option.minimum = slider->minimum();
  option.maximum = slider->maximum();
  option.sliderPosition = slider->sliderPosition();
  option.sliderValue = slider->value();
  option.singleStep = slider->singleStep();
  option.pageStep = slider->pageStep();
  // Mirrors how QSlider fills its own style option: a horizontal slider is upside down when
  // inverted, a vertical one when not, so the style returns the handle where it is drawn.
  option.upsideDown = slider->invertedAppearance() != (slider->orientation() == Qt::Vertical);
  option.direction = slider->layoutDirection();
  option.tickPosition = slider->tickPosition();
  option.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
  return slider->style()
      ->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider)
      .center();
}

// The widget that takes a click: an item view's viewport.
QWidget* Receiver(QWidget* w) {
  // An item view takes mouse events on its viewport, not on the frame around it.
  if (auto* view = qobject_cast<QAbstractItemView*>(w)) return view->viewport();
  return w;
}

bool PerformMenu(const WalkEvent& e, QWidget* target) {
  auto* bar = qobject_cast<QMenuBar*>(target);
  if (!bar || e.items.empty()) return false;
  QList<QAction*> items = ShownItems(bar->actions());
  QPointer<QWidget> from = bar;
  QMenu* menu = nullptr;
  for (size_t level = 0; level < e.items.size(); ++level) {
    // A recorded index the menu no longer has ends the path; the open popup is closed below and
    // the event counts as not done.
    if (e.items[level] >= items.size()) break;
    QAction* item = items[e.items[level]];
    QMenu* next = item->menu();  // the chosen item may rebuild the menus
    const QPoint at = menu ? menu->actionGeometry(item).center() : bar->actionGeometry(item).center();
    // Moving first beside the item and then onto it makes Qt see real pointer movement before the
    // click.
    QTest::mouseMove(from, at + QPoint(4, 0));  // a menu takes a release only after the pointer moved
    QTest::mouseMove(from, at);
    QTest::mouseClick(from, Qt::LeftButton, Qt::NoModifier, at);
    // Clicking a leaf item is the only way this returns true.
    if (!next) return true;
    menu = next;
    // The next level is clicked only once its submenu shows; a submenu that never opens within
    // five seconds fails the event.
    if (!RunUntil([&] { return menu->isVisible(); }, 5000)) return false;
    from = menu;
    items = ShownItems(menu->actions());
  }
  if (QWidget* popup = QApplication::activePopupWidget()) QTest::keyClick(popup, Qt::Key_Escape);
  return false;
}

void Drag(QWidget* w, QPoint from, QPoint to) {
  QPointer<QWidget> guard = w;
  QTest::mouseMove(w, from);
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
  // Moves in five equal steps: from (10,10) to (60,110) the first step reaches (20,30). The guard
  // stops the drag if a step destroyed the widget, and no release is sent then.
  for (int step = 1; step <= 5 && guard; ++step) QTest::mouseMove(w, from + (to - from) * step / 5);
  if (guard) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

// What the window system sends: press, release, double-click, release. A
// double-click event alone leaves the left button down for the program.
void DoubleClick(QWidget* w, QPoint at) {
  QPointer<QWidget> guard = w;
  QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
  // A click that closed the widget leaves nothing to double-click.
  if (!guard) return;
  QTest::mouseDClick(w, Qt::LeftButton, Qt::NoModifier, at);
  if (guard)
    QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, at);
  else if (QWidget* active = QApplication::activeWindow())  // the double-click closed its window
    QTest::mouseRelease(active, Qt::LeftButton);
}

void TypeInto(QWidget* w, const QString& text) {
  QWidget* edit = w;
  // A spin box takes typing through its inner line edit.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(w)) edit = spin->findChild<QLineEdit*>();
  if (!edit) return;
  QPointer<QWidget> guard = edit;
  QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
  // Selecting all makes the typed text replace what was there rather than join it.
  if (auto* line = qobject_cast<QLineEdit*>(edit); guard && line) line->selectAll();
  for (const QChar c : text) {  // keyClicks takes Latin-1 letters only
    if (!guard) return;
    // Characters beyond ASCII are sent as text on an unknown key, which still reaches the line
    // edit as input.
    if (c.unicode() < 128)
      QTest::keyClick(edit, c.toLatin1());
    else
      QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
  }
  // Return commits the text, as a user finishing an entry would.
  if (guard) QTest::keyClick(edit, Qt::Key_Return);
}

// The window system gives no input to a window beneath a modal one, while
// QTest hands it to any widget: a list played again may aim there.
bool BlockedByModal(const QWidget* target) {
  const QWidget* modal = QApplication::activeModalWidget();
  // Input is blocked only while a modal widget exists and the target is not the modal widget or
  // one of its descendants.
  for (const QWidget* w = target; modal && w; w = w->parentWidget())
    if (w == modal) return false;
  return modal != nullptr;
}

QWidget* KeyReceiver() {
  // Keys go where a user's keys would: the open popup, then the modal window's visible focus
  // widget or the modal itself, then the focused widget, the active window, and last the first
  // shown window.
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  if (QWidget* modal = QApplication::activeModalWidget())
    return modal->focusWidget() && modal->focusWidget()->isVisible() ? modal->focusWidget() : modal;
  if (QWidget* focus = QApplication::focusWidget(); focus && focus->isVisible()) return focus;
  if (QWidget* active = QApplication::activeWindow()) return active;
  QList<QWidget*> shown = ShownWindows();
  return shown.isEmpty() ? nullptr : shown.front();
}

}  // namespace

// Demangles the dynamic type's name, e.g. "ol::ui::TForm4"; when demangling fails the raw mangled
// name is used, and the buffer is freed by the unique_ptr either way.
QString ClassOf(const QObject* object) {
  int status = 0;
  std::unique_ptr<char, decltype(&std::free)> name(
      abi::__cxa_demangle(typeid(*object).name(), nullptr, nullptr, &status), &std::free);
  return QString::fromLatin1(status == 0 ? name.get() : typeid(*object).name());
}

QList<QWidget*> ShownWindows() {
  QList<QWidget*> shown;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    const Qt::WindowType type = w->windowType();
    // Tool tips, popups, splash screens and the desktop are not windows a user works in, and
    // minimized or hidden windows cannot be reached.
    if (!w->isVisible() || w->isMinimized() || type == Qt::ToolTip || type == Qt::Popup ||
        type == Qt::SplashScreen || type == Qt::Desktop)
      continue;
    shown << w;
  }
  return shown;
}

// A window at near zero opacity counts as not seen, so checks and targets leave it out.
bool Unseen(const QWidget* window) { return window->windowOpacity() < 0.01; }

WalkEvent Choose(WalkRandom& random, const WalkFiles& files, int modalSteps) {
  if (QWidget* popup = QApplication::activePopupWidget()) {
    if (auto* menu = qobject_cast<QMenu*>(popup); menu && Chance(random, 0.8)) {
      QList<QAction*> items;
      for (QAction* a : ShownItems(menu->actions()))
        if (!LeftAlone(a)) items << a;
      if (!items.isEmpty()) {
        WalkEvent e;
        e.kind = WalkEvent::Kind::Click;
        e.window = e.widget = ClassOf(menu);
        QAction* a = items[Pick(random, int(items.size()))];
        const QRect r = menu->actionGeometry(a);
        // Stores the item's centre as a fraction that PointIn maps back: a centre x of 40 in a
        // menu 100 wide gives 0.405, and int(0.405 * 99) = 40.
        e.at = {(r.center().x() + 0.5) / menu->width(), (r.center().y() + 0.5) / menu->height()};
        e.itemTexts << a->text();
        return e;
      }
    }
    // Without a menu item to click, the popup is closed three times in ten or used like any other
    // window.
    return Chance(random, 0.3) ? KeyEvent(Qt::Key_Escape) : InWindow(random, files, popup);
  }
  if (QWidget* modal = QApplication::activeModalWidget()) return InModal(random, files, modal, modalSteps);
  QList<QWidget*> windows = ShownWindows();
  // A key with no window, 20% of the time, goes to whatever KeyReceiver finds when performed.
  if (windows.isEmpty() || Chance(random, 0.2)) return AnyKey(random);
  return InWindow(random, files, windows[Pick(random, int(windows.size()))]);
}

bool Perform(const WalkEvent& e) {
  // Keys recorded without a window are aimed at the live focus when performed, not at a recorded
  // widget.
  if (e.kind == WalkEvent::Kind::Key && e.window.isEmpty()) {
    QWidget* to = KeyReceiver();
    if (!to) return false;
    QTest::keyClick(to, Qt::Key(e.key), e.modifiers);
    return true;
  }
  QWidget* target = Target(e);
  // A target under a modal window is skipped, since the window system would deliver it nothing.
  if (!target || BlockedByModal(target)) return false;
  QWidget* receiver = Receiver(target);
  const QPoint at = PointIn(receiver, e.at), to = PointIn(receiver, e.to);
  switch (e.kind) {
    case WalkEvent::Kind::Menu:
      return PerformMenu(e, target);
    case WalkEvent::Kind::Click: {
      // A click from the handle lands on the slider's handle centre instead of the recorded point.
      const QPoint where = e.fromHandle ? HandleCentre(target, at) : at;
      QTest::mouseMove(receiver, where);
      QTest::mouseClick(receiver, Qt::LeftButton, Qt::NoModifier, where);
      return true;
    }
    case WalkEvent::Kind::DoubleClick:
      QTest::mouseMove(receiver, at);
      DoubleClick(receiver, at);
      return true;
    case WalkEvent::Kind::Drag:
      Drag(receiver, e.fromHandle ? HandleCentre(target, at) : at, to);
      return true;
    case WalkEvent::Kind::Key:
      QTest::keyClick(target, Qt::Key(e.key), e.modifiers);
      return true;
    case WalkEvent::Kind::Type:
      TypeInto(target, e.text);
      return true;
  }
  // Reached only for a kind outside the enum, which counts as not done.
  return false;
}

QString WalkEvent::describe() const {
  // Indexed by the Kind value, so these names must stay in the order of Kind's values.
  static const char* kKinds[] = {"menu", "click", "double-click", "drag", "key", "type"};
  QString s = QLatin1String(kKinds[int(kind)]);
  // Records the window, widget class and rank, e.g. "click TForm4/QPushButton#2 at 0.41,0.55".
  if (!window.isEmpty()) s += QStringLiteral(" %1/%2#%3").arg(window, widget).arg(rank);
  if (kind == Kind::Menu || !itemTexts.isEmpty())
    s += QStringLiteral(" [%1]").arg(itemTexts.join(QStringLiteral(" > ")));
  if (kind == Kind::Click || kind == Kind::DoubleClick || kind == Kind::Drag)
    s += QStringLiteral(" at %1,%2").arg(at.x(), 0, 'f', 2).arg(at.y(), 0, 'f', 2);
  if (kind == Kind::Drag) s += QStringLiteral(" to %1,%2").arg(to.x(), 0, 'f', 2).arg(to.y(), 0, 'f', 2);
  if (kind == Kind::Key) s += QLatin1Char(' ') + QKeySequence(int(modifiers) | key).toString();
  // Typed text is cut to 40 characters so the 300-character case keeps the line short.
  if (kind == Kind::Type) s += QStringLiteral(" \"%1\"").arg(text.left(40));
  return s;
}

}  // namespace ol::ui
