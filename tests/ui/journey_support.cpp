/*
 * Builds the program's windows for journey tests and drives them with real input events. The
 * JourneyWindows constructor redirects every dialog of the dialog service into its fields before
 * making the main window and attaching the text, batch and parameters windows. start() shows the
 * main window and waits for it to settle. The free functions click menus, effect rows and buttons,
 * and answer input boxes. Clicks are sent from timers inside the running event loop, so a modal
 * window a click opens can be handled by inModal before the click's wait ends.
 */
#include "tests/ui/journey_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include "automation/ui/batch_window.h"
#include "dialogs/ui/text_window.h"
#include "kit/ui/window_placement.h"
#include "settings/ui/drawing_parameters_window.h"
#include "settings/ui/effect_list_box.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {

namespace {

// Every '&' is removed, so "&File" and "File" compare equal.
QString Plain(QString caption) { return caption.remove(QLatin1Char('&')); }

// The first action whose plain text matches wins. The result is nullptr when none does.
QAction* ItemNamed(const QList<QAction*>& items, const QString& text) {
  for (QAction* a : items)
    if (Plain(a->text()) == Plain(text)) return a;
  return nullptr;
}

}  // namespace

JourneyWindows::JourneyWindows() {
  DialogService& d = Dialogs();
  d.ask = [this](const QString& text, const QString&, QMessageBox::Icon) {
    questions.push_back(text);
    return answer;
  };
  d.showError = [this](const QString& text) { errors.push_back(text); };
  d.inform = d.showError;
  // Unsaved changes are always discarded, so no save question stops a journey.
  d.askSave = [](const SaveQuestion&) { return SaveAnswer::Discard; };
  d.openPicture = [this](const QString&) { return openAnswer; };
  d.savePicture = [this](const QString&, const QString&, int) { return saveAnswer; };
  d.openPictures = [this](const QString&) { return pictures; };
  d.chooseFolder = [this](const QString&) { return folder; };
  d.openFile = [this](const QString&) { return openFileAnswer; };
  d.saveFile = [this](const QString&, const QString&) { return saveFileAnswer; };
  // The user acts once the window has shown and prepared itself (its show
  // handler may pump messages).
  d.runModal = [this](QDialog& window) {
    // The timer has the dialog as its context and fires 100 ms into exec(). The default inModal
    // rejects the dialog.
    QTimer::singleShot(100, &window, [this, &window] { inModal(window); });
    return window.exec();
  };
  // The main window is built only after every dialog is redirected.
  main = std::make_unique<TForm1>();
  main->setTextWindow(new TForm9(*main));
  main->setBatchWindow(new TForm2(*main));
  main->setParametersWindow(new TForm4(*main));
}

JourneyWindows::~JourneyWindows() {
  // The windows are destroyed while the test's handlers are still in place. Only then are the
  // defaults restored.
  main.reset();
  Dialogs() = DefaultDialogs();
}

void JourneyWindows::start() {
  main->show();
  main->activateWindow();
  // Waits up to 5 s for activation; a timeout is not reported.
  RunUntil([&] { return main->isActiveWindow(); }, 5000);
  main->AppIdle();  // the first idle moment, if the loop has not had it yet
  WaitUntilFramed(*main);
}

void JourneyWindows::start(const Raster& picture) {
  program().doc.source = picture;
  program().doc.drawing = picture;
  // The pictures are refreshed before the window is shown.
  main->refreshPictures();
  start();
}

bool JourneyWindows::quit() {
  QTest::keyClick(main.get(), Qt::Key_Q, Qt::ControlModifier);
  // True only if the main window hides within 5 s.
  return RunUntil([&] { return !main->isVisible(); }, 5000);
}

QAction* JourneyWindows::menuAction(const QKeySequence& shortcut) const {
  // findChildren searches recursively, so actions inside sub-menus are found too. The first one
  // with an equal shortcut is returned.
  for (QAction* action : main->menuBar()->findChildren<QAction*>())
    if (action->shortcut() == shortcut) return action;
  return nullptr;
}

TForm4& JourneyWindows::parameters() const { return *main->parametersWindow(); }
TForm2& JourneyWindows::batch() const { return *main->batchWindow(); }
TForm9& JourneyWindows::text() const { return *main->textWindow(); }

void Wait(int ms) {
  RunUntil([] { return false; }, ms);
}

QRect FrameOf(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  // A widget has no window handle until its native window exists, so its own frame geometry is
  // used then.
  return handle ? handle->frameGeometry() : window.frameGeometry();
}

bool WaitUntilFramed(const QWidget& window) {
  // Only the xcb platform counts as managed. Elsewhere a window counts as framed at once.
  const bool managed = QGuiApplication::platformName() == QLatin1String("xcb");
  QRect last;
  QElapsedTimer still;
  still.start();
  bool settled = false;  // the last check's answer: a second check could see a move just made
  RunUntil(
      [&] {
        const QRect now = FrameOf(window);
        if (now != last) {
          last = now;
          still.restart();
        }
        // Under xcb, a window counts as framed when it is frameless or when its frame differs from
        // its client geometry, that is, once a decoration is around it.
        const bool framed =
            !managed || window.windowFlags().testFlag(Qt::FramelessWindowHint) || now != window.geometry();
        // The frame must have stayed unchanged for 300 ms. A move seen at 1000 ms delays settling
        // until after 1300 ms.
        settled = window.isVisible() && framed && !PlacementPending(window) && still.elapsed() > 300;
        return settled;
      },
      10000);
  // Returns the last check's answer, so it is false if 10 s pass unsettled.
  return settled;
}

void ClickOn(QWidget* widget) { ClickOn(widget, widget->rect().center()); }

// From inside a running event loop, as the user's clicks come: objects
// that the click deletes later stay until the loop takes over again.
void ClickOn(QWidget* widget, QPoint at) {
  bool done = false;
  // The click runs from the event loop rather than from this stack frame. If it opens a modal
  // window, the lambda waits inside that window's exec() until inModal closes it.
  QTimer::singleShot(0, widget, [&] {
    QTest::mouseMove(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    done = true;
  });
  // The long limit leaves room for modal windows the click opens. A failing ASSERT returns only
  // from this helper, not from the calling test.
  ASSERT_TRUE(RunUntil([&] { return done; }, 120000));
}

void ChooseMenu(QMenuBar* bar, const QStringList& path) {
  QAction* title = ItemNamed(bar->actions(), path.front());
  ASSERT_NE(title, nullptr) << path.front().toStdString();
  // Clicking the title's centre opens its menu.
  ClickOn(bar, bar->actionGeometry(title).center());
  QMenu* menu = title->menu();
  for (qsizetype i = 1; i < path.size(); ++i) {
    ASSERT_NE(menu, nullptr) << path[i - 1].toStdString() << " opens no menu";
    // Each menu must be visible before its item geometry is read.
    ASSERT_TRUE(RunUntil([&] { return menu->isVisible(); }, 2000)) << path[i - 1].toStdString();
    QAction* item = ItemNamed(menu->actions(), path[i]);
    ASSERT_NE(item, nullptr) << path[i].toStdString();
    QMenu* next = item->menu();  // the chosen item may rebuild the menus
    ClickOn(menu, menu->actionGeometry(item).center());
    // The next step works on the sub-menu taken before the click.
    menu = next;
  }
  // A short run of the loop lets the chosen action's handlers finish.
  Wait(20);
}

void ChooseInMenu(QMenu* menu, const QString& text) {
  ASSERT_TRUE(RunUntil([&] { return menu->isVisible(); }, 2000)) << text.toStdString();
  QAction* item = ItemNamed(menu->actions(), text);
  ASSERT_NE(item, nullptr) << text.toStdString();
  ClickOn(menu, menu->actionGeometry(item).center());
  Wait(20);
}

void ChooseEffect(TForm4& form4, int row) {
  ClickOn(form4.edit1());
  EffectListBox* list = form4.listBox1();
  ASSERT_TRUE(RunUntil([&] { return list->isVisible(); }, 2000));
  // Scrolls one wheel notch at a time until the row is shown. With the first shown row at 10 and 8
  // rows shown, row 20 takes notches of -120 until the first shown row reaches 13.
  while (row < list->firstShownRow() || row >= list->firstShownRow() + list->shownRows()) {
    const int steps = row < list->firstShownRow() ? 1 : -1;
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
  }
  // The click lands in the middle of the row. With row 5, first shown row 3 and height 16, y =
  // 2*16 + 8 = 40.
  const int y = (row - list->firstShownRow()) * list->rowHeight() + list->rowHeight() / 2;
  ClickOn(list, QPoint(list->width() / 2, y));
}

void AnswerInputBoxes(const QStringList& answers) {
  // The list is shared by the lambda's copies, so each input box takes the next answer.
  auto left = std::make_shared<QStringList>(answers);
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [left, poll] {
    // The timer polls every 10 ms and does nothing unless the active modal widget is a visible
    // input dialog.
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    auto* edit = box->findChild<QLineEdit*>();
    // Selecting everything first makes the typed text replace the default value.
    edit->selectAll();
    QTest::keyClicks(edit, left->takeFirst());
    QTest::keyClick(edit, Qt::Key_Return);
    // After the last answer the timer is deleted. Nothing else owns it, since it has no parent.
    if (left->isEmpty()) poll->deleteLater();
  });
  poll->start(10);
}

QPushButton* ButtonNamed(QWidget& window, const QString& text) {
  // The first push button whose text matches once the '&' marks are removed is returned, or
  // nullptr.
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (Plain(b->text()) == Plain(text)) return b;
  return nullptr;
}

}  // namespace ol::ui
