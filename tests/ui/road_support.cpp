/*
 * Builds the program's main window with its text, batch and drawing-parameters windows for UI
 * tests, then drives them with real mouse, wheel and key events. Windows swaps the dialog hooks
 * for lambdas that record messages in errors and questions and return the test's answers. Its
 * destructor restores the default dialogs, so it must outlive every step that can raise one. Each
 * helper waits on the main loop through RunUntil, so the widgets react as they would to a user
 * before the next step runs.
 */
#include "tests/ui/road_support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

#include "automation/ui/batch_window.h"
#include "dialogs/ui/text_window.h"
#include "kit/ui/dialogs.h"
#include "settings/ui/drawing_parameters_window.h"
#include "settings/ui/effect_list_box.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui::road {

namespace {

// Ampersands mark keyboard mnemonics, so "&Edit" and "Edit" compare equal once both sides lose
// them.
QString Plain(QString caption) { return caption.remove(QLatin1Char('&')); }

// Returns the first action whose caption matches after both lose their ampersands, or null when
// none does; callers turn null into a failed assertion.
QAction* ItemNamed(const QList<QAction*>& items, const QString& text) {
  for (QAction* a : items)
    if (Plain(a->text()) == Plain(text)) return a;
  return nullptr;
}

}  // namespace

Windows::Windows(const Raster& picture) {
  DialogService& d = Dialogs();
  d.showError = [this](const QString& text) { errors.push_back(text); };
  // Information messages also land in errors, so a test that expects no errors fails on either
  // kind.
  d.inform = [this](const QString& text) { errors.push_back(text); };
  // Every question gets the same answer; the title and icon are ignored.
  d.ask = [this](const QString& text, const QString&, QMessageBox::Icon) {
    questions.push_back(text);
    return answer;
  };
  // Save prompts always discard, so closing a changed document never waits for a choice.
  d.askSave = [](const SaveQuestion&) { return SaveAnswer::Discard; };
  d.openFile = [this](const QString&) { return openAnswer; };
  d.saveFile = [this](const QString&, const QString&) { return saveAnswer; };
  // The user acts once the window has shown and prepared itself (its show
  // handler may pump messages).
  d.runModal = [this](QDialog& window) {
    // The 100 ms delay lets exec start its own loop and the window's show handler run first.
    // inModal defaults to reject, so an unexpected modal closes itself and exec returns.
    QTimer::singleShot(100, &window, [this, &window] { inModal(window); });
    return window.exec();
  };
  main = std::make_unique<TForm1>();
  form9 = new TForm9(*main);
  main->setTextWindow(form9);
  form2 = new TForm2(*main);
  main->setBatchWindow(form2);
  form4 = new TForm4(*main);
  main->setParametersWindow(form4);
  program().doc.source = picture;
  program().doc.drawing = picture;
  main->refreshPictures();
  main->show();
  // The result is not checked: after 2000 ms the constructor goes on even if the window never
  // became active.
  RunUntil([this] { return main->isActiveWindow(); }, 2000);
  // Runs the first idle pass now instead of waiting for the loop to reach one.
  main->AppIdle();
  Pause(50);
}

Windows::~Windows() {
  // The main window goes first so that any dialog raised while it closes still reaches the
  // lambdas, which capture this.
  main.reset();
  Dialogs() = DefaultDialogs();
}

void Pause(int ms) {
  // The predicate never holds, so the whole ms is spent processing events.
  RunUntil([] { return false; }, ms);
}

void ClickOn(QWidget* widget) { ClickOn(widget, widget->rect().center()); }

// From inside a running event loop, as the user's clicks come: objects
// that the click deletes later stay until the loop takes over again.
void ClickOn(QWidget* widget, QPoint at) {
  bool done = false;
  // The click runs from a zero-delay timer inside the loop that RunUntil turns. done is set only
  // when mouseClick returns, which can be after a modal window that the click opened has closed,
  // hence the 120000 ms limit.
  QTimer::singleShot(0, widget, [&] {
    QTest::mouseMove(widget, at);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, at);
    done = true;
  });
  ASSERT_TRUE(RunUntil([&] { return done; }, 120000));
}

void ChooseMenu(QMenuBar* bar, const QStringList& path) {
  QAction* title = ItemNamed(bar->actions(), path.front());
  ASSERT_NE(title, nullptr) << path.front().toStdString();
  ClickOn(bar, bar->actionGeometry(title).center());
  QMenu* menu = title->menu();
  for (qsizetype i = 1; i < path.size(); ++i) {
    ASSERT_NE(menu, nullptr) << path[i - 1].toStdString() << " opens no menu";
    ASSERT_TRUE(RunUntil([&] { return menu->isVisible(); }, 2000)) << path[i - 1].toStdString();
    QAction* item = ItemNamed(menu->actions(), path[i]);
    ASSERT_NE(item, nullptr) << path[i].toStdString();
    // Taken before the click, because the item may not survive the menus being rebuilt.
    QMenu* next = item->menu();  // the chosen item may rebuild the menus
    ClickOn(menu, menu->actionGeometry(item).center());
    menu = next;
  }
  Pause(20);
}

void ChooseInMenu(QMenu* menu, const QString& text) {
  ASSERT_TRUE(RunUntil([&] { return menu->isVisible(); }, 2000)) << text.toStdString();
  QAction* item = ItemNamed(menu->actions(), text);
  ASSERT_NE(item, nullptr) << text.toStdString();
  ClickOn(menu, menu->actionGeometry(item).center());
  Pause(20);
}

void ChooseEffect(TForm4& form4, int row) {
  ClickOn(form4.edit1());
  EffectListBox* list = form4.listBox1();
  ASSERT_TRUE(RunUntil([&] { return list->isVisible(); }, 2000));
  // Each 120-unit wheel notch scrolls one step, up when the row lies above the shown rows and down
  // when it lies below, repeated until the row is in sight.
  while (row < list->firstShownRow() || row >= list->firstShownRow() + list->shownRows()) {
    const int steps = row < list->firstShownRow() ? 1 : -1;
    QWheelEvent wheel(QPointF(5, 5), list->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, 120 * steps),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(list, &wheel);
  }
  // The click aims at the middle of the row. Example: row 12 with row 10 first shown and rows 16
  // high gives y = 2*16 + 8 = 40.
  const int y = (row - list->firstShownRow()) * list->rowHeight() + list->rowHeight() / 2;
  ClickOn(list, QPoint(list->width() / 2, y));
}

void AnswerInputBoxes(const QStringList& answers) {
  // Shared so the polling lambda keeps the answers alive after this function returns.
  auto left = std::make_shared<QStringList>(answers);
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [left, poll] {
    // Acts only when the active modal widget is a visible QInputDialog, so other windows are
    // waited out; each box that appears takes the next answer.
    auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
    if (!box || !box->isVisible()) return;
    auto* edit = box->findChild<QLineEdit*>();
    // Selecting first makes the typed text replace the box's default value.
    edit->selectAll();
    QTest::keyClicks(edit, left->takeFirst());
    QTest::keyClick(edit, Qt::Key_Return);
    // Once the last answer is used, the timer is deleted and polling stops.
    if (left->isEmpty()) poll->deleteLater();
  });
  poll->start(10);
}

QPushButton* ButtonNamed(QWidget& window, const QString& text) {
  // Buttons are matched without ampersands, and the first in findChildren order wins.
  for (QPushButton* b : window.findChildren<QPushButton*>())
    if (Plain(b->text()) == Plain(text)) return b;
  return nullptr;
}

}  // namespace ol::ui::road
