/*
 * Checks how the default dialog service places message boxes. The box's parent is the active
 * window, or the last active one when none is active; it is modal, has WindowStaysOnTopHint set,
 * and is wide enough for its title as TitleRoom measures it. The tests read results right after
 * the dialog call returns, so a single-shot timer set beforehand finds the visible QMessageBox
 * among the top-level widgets, notes what it sees and clicks OK. SetUp shows both windows, and
 * Activate waits for the window system to make a window active.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <filesystem>
#include <fstream>

#include "app/ui/main_window.h"
#include "kit/ui/dialogs.h"
#include "kit/ui/guarded.h"
#include "kit/ui/title_room.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// What AnswerNextBox saw: the box's parent, and whether it was shown, on top and modal.
struct SeenBox {
  QWidget* owner = nullptr;
  bool shown = false, onTop = false, modal = false;
};

// Answers the next message box with OK, noting how it was shown.
void AnswerNextBox(SeenBox& seen) {
  // seen is taken by reference and filled when the timer fires, 50 ms later.
  QTimer::singleShot(50, [&seen] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        seen = {box->parentWidget(), true, box->windowFlags().testFlag(Qt::WindowStaysOnTopHint),
                box->isModal()};
        box->button(QMessageBox::Ok)->click();
      }
  });
}

struct DialogOwnerTest : ::testing::Test {
  std::unique_ptr<TForm1> main;
  TForm4* form4 = nullptr;

  void SetUp() override {
    // Real dialogs, so real message boxes appear.
    Dialogs() = DefaultDialogs();
    main = std::make_unique<TForm1>();
    form4 = new TForm4(*main);
    main->setParametersWindow(form4);
    main->show();
    form4->show();
    RunUntil([] { return false; }, 50);
  }
  void TearDown() override { main.reset(); }

  void Activate(QWidget* w) {
    w->activateWindow();
    // Waits up to 2 s; the outcome is not checked here.
    RunUntil([w] { return QApplication::activeWindow() == w; }, 2000);
  }
};

TEST_F(DialogOwnerTest, AMessageBelongsToTheWindowThatAskedAndStaysAboveTheParametersWindow) {
  Activate(form4);
  SeenBox seen;
  AnswerNextBox(seen);
  Dialogs().showError(QStringLiteral("bad file"));
  EXPECT_TRUE(seen.shown);
  // form4 was active, so it is expected to own the box.
  EXPECT_EQ(seen.owner, form4);
  EXPECT_TRUE(seen.onTop);
  EXPECT_TRUE(seen.modal);

  // File > Open of a non-picture from the main window.
  const std::string text = test::TempPath("not-a-picture.jpg");
  { std::ofstream(text) << "just some words"; }
  Dialogs().openPicture = [&](const QString&) {
    return std::optional<QString>(QString::fromStdString(text));
  };
  Activate(main.get());
  seen = {};
  AnswerNextBox(seen);
  Guarded([&] { main->Openpicture1Click(); });
  EXPECT_TRUE(seen.shown);
  EXPECT_EQ(seen.owner, main.get());
  EXPECT_TRUE(seen.onTop);
  std::filesystem::remove(text);
}

TEST_F(DialogOwnerTest, AShortMessageLeavesRoomForItsTitle) {
  int width = 0, needed = 0;
  QTimer::singleShot(50, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
        width = box->width();
        // TitleRoom gives the width the title needs; the box must be at least that wide.
        needed = TitleRoom(*box);
        box->button(QMessageBox::Ok)->click();
      }
  });
  Dialogs().showError(QStringLiteral("File not found"));
  EXPECT_GT(needed, 0);
  EXPECT_GE(width, needed);
}

TEST_F(DialogOwnerTest, WhenNoWindowIsActiveTheLastActiveOneOwnsTheMessage) {
  Activate(form4);
  QApplication::setActiveWindow(nullptr);  // the focus in between, as when a file dialog has closed
  ASSERT_EQ(QApplication::activeWindow(), nullptr);
  SeenBox seen;
  AnswerNextBox(seen);
  Dialogs().inform(QStringLiteral("note"));
  EXPECT_TRUE(seen.shown);
  // No window is active, so the box goes to form4, the last one active.
  EXPECT_EQ(seen.owner, form4);
}

}  // namespace
}  // namespace ol::ui
