// Modal windows opened while tool windows stay on top: each must come above
// every window of the program and take the keyboard, as the window
// manager's stacking order and the focus show, wherever the focus was.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "app/ui/full_screen_window.h"
#include "automation/ui/batch_window.h"
#include "automation/ui/script_window.h"
#include "kit/ui/raster_image.h"
#include "kit/ui/window_stacking.h"
#include "settings/ui/drawing_parameters_window.h"
#include "settings/ui/retouch_brush_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/wm/walk_checks.h"
#include "tests/ui/wm/walk_events.h"

namespace ol::ui {
namespace {

// What the user met of the modal windows an action opened, one line each.
using Met = QStringList;

QString NotOnTop(QWidget& modal) {
  const std::vector<WId> order = WindowManagerStacking();
  if (std::find(order.begin(), order.end(), modal.internalWinId()) == order.end())
    return QStringLiteral("the modal %1 is not mapped").arg(ClassOf(&modal));
  return ModalMisplaced(modal);
}

struct ModalJourney : ::testing::Test {
  JourneyWindows windows;

  void SetUp() override {
    windows.main->setFullScreenWindow(new TForm7(windows.main.get()));
    windows.start(test::MakeTestPicture(320, 240));
    Dialogs() = DefaultDialogs();  // the real boxes and dialogs
  }
  TForm1& main() { return *windows.main; }
  TForm4& form4() { return windows.parameters(); }

  void openParameters() {
    QTest::keyClick(&main(), Qt::Key_F10);
    ASSERT_TRUE(WaitUntilFramed(form4()));
  }
  TForm14& openScript() {
    QTest::keyClick(&main(), Qt::Key_F5);
    TForm14* script = main().scriptWindow();
    EXPECT_NE(script, nullptr);
    WaitUntilFramed(*script);
    return *script;
  }
  void openRetouchBrush() {
    ClickOn(form4().manualBrushButton());
    ASSERT_TRUE(WaitUntilFramed(main().retouchWindow()));
  }
  void activate(QWidget& window) {
    window.activateWindow();
    ASSERT_TRUE(RunUntil([&] { return window.isActiveWindow(); }, 5000));
  }

  // Does `act`; once the modal window it opens is shown, notes whether it
  // is on top and has the keyboard, does `inside` in it and closes it with
  // Esc, as the user would.
  Met meet(const std::function<void()>& act, const std::function<void(QWidget&, Met&)>& inside = {}) {
    Met met;
    QWidget* before = QApplication::activeModalWidget();
    bool seen = false;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      QWidget* modal = QApplication::activeModalWidget();
      if (seen || !modal || modal == before || !modal->isVisible() || Unseen(modal)) return;
      seen = true;
      poll.stop();
      QString misplaced;
      RunUntil([&] { return (misplaced = NotOnTop(*modal)).isEmpty(); }, 5000);
      met << (misplaced.isEmpty() ? ClassOf(modal) + QStringLiteral(" on top") : misplaced);
      if (inside) inside(*modal, met);
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : modal, Qt::Key_Escape);
      if (QApplication::activeModalWidget() == modal) modal->close();
    });
    poll.start(10);
    act();
    RunUntil([&] { return seen && QApplication::activeModalWidget() == before; }, 30000);
    if (!seen) met << QStringLiteral("no modal window");
    return met;
  }
};

Met OnTop(std::initializer_list<const char*> windows) {
  Met met;
  for (const char* w : windows) met << QString::fromLatin1(w) + QStringLiteral(" on top");
  return met;
}

// The question and the dialog of the script window's menu, asked from the
// script window and from the main window.
TEST_F(ModalJourney, TheScriptWindowsBoxAndDialogComeAboveItWhereverTheyAreAskedFrom) {
  openParameters();
  TForm14& script = openScript();
  auto* bar = script.findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  const QList<QAction*> items = bar->actions();  // New, Load, Save
  auto choose = [&](int item) {
    return [&, item] { ClickOn(bar, bar->actionGeometry(items[item]).center()); };
  };
  const Met box = OnTop({"ol::ui::(anonymous namespace)::TitledBox"});
  const Met dialog = OnTop({"QFileDialog"});

  activate(script);
  EXPECT_EQ(meet(choose(0)), box) << "asked from the active script window";
  EXPECT_EQ(meet(choose(1)), dialog);
  activate(main());
  EXPECT_EQ(meet(choose(0)), box) << "asked while the main window is active";
  EXPECT_TRUE(RunUntil([&] { return main().isActiveWindow(); }, 5000)) << "the keyboard goes back to it";
  EXPECT_EQ(meet([&] { QTest::keyClick(&main(), Qt::Key_O, Qt::ControlModifier); }), dialog);
  EXPECT_EQ(meet(choose(2)), dialog);
}

// A file that is not there, typed in the dialog: the dialog's own message
// comes above it and takes the keyboard, from the script window and from the
// batch window.
TEST_F(ModalJourney, TheFileDialogsOwnMessageComesAboveIt) {
  auto typeMissing = [&](QWidget& dialog, Met& seen) {
    auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    QTest::keyClicks(name, QStringLiteral("no-such-file"));
    seen << meet([&] { QTest::keyClick(name, Qt::Key_Return); });
  };
  openParameters();
  TForm14& script = openScript();
  auto* bar = script.findChild<QMenuBar*>();
  EXPECT_EQ(meet([&] { ClickOn(bar, bar->actionGeometry(bar->actions()[1]).center()); }, typeMissing),
            OnTop({"QFileDialog", "QMessageBox"}))
      << "the script window's Load";
  ChooseMenu(main().menuBar(), {QStringLiteral("File"), QStringLiteral("Batch processing...")});
  TForm2& batch = windows.batch();
  ASSERT_TRUE(WaitUntilFramed(batch));
  EXPECT_EQ(meet([&] { ClickOn(batch.addFilesButton()); }, typeMissing), OnTop({"QFileDialog", "QMessageBox"}))
      << "the batch window's Add";
}

// The frames window, from the drawing-parameters window, with the retouch
// brush and script windows open.
TEST_F(ModalJourney, TheFramesWindowComesAboveTheToolWindows) {
  openParameters();
  openRetouchBrush();
  openScript();
  activate(main().retouchWindow());
  EXPECT_EQ(meet([&] { ClickOn(form4().frameButton()); }), OnTop({"ol::ui::TForm5"}));
}

// Work under a modal window that raises a tool window (as a script's run
// does when it ends) leaves the modal window on top.
TEST_F(ModalJourney, AToolWindowRaisedUnderAModalWindowLeavesItOnTop) {
  openParameters();
  openRetouchBrush();
  TForm14& script = openScript();
  activate(script);
  const Met met = meet([&] { ClickOn(form4().frameButton()); },
                       [&](QWidget& modal, Met& seen) {
                         for (QWidget* tool : {static_cast<QWidget*>(&main().retouchWindow()),
                                               static_cast<QWidget*>(&script)}) {
                           tool->raise();
                           QString misplaced;
                           RunUntil([&] { return (misplaced = NotOnTop(modal)).isEmpty(); }, 5000);
                           seen << (misplaced.isEmpty() ? QStringLiteral("still on top") : misplaced);
                         }
                       });
  EXPECT_EQ(met, (Met{QStringLiteral("ol::ui::TForm5 on top"), QStringLiteral("still on top"),
                      QStringLiteral("still on top")}));
}

// A batch's first file asks for the effect in the drawing-parameters
// window, modal, and its text settings open the text window, modal too.
TEST_F(ModalJourney, TheBatchsParametersAndTextWindowsComeAboveTheToolWindows) {
  openParameters();
  openRetouchBrush();
  openScript();
  ChooseMenu(main().menuBar(), {QStringLiteral("File"), QStringLiteral("Batch processing...")});
  TForm2& batch = windows.batch();
  ASSERT_TRUE(WaitUntilFramed(batch));
  const std::string photo = test::TempPath("batch-photo.png");
  ASSERT_TRUE(ToQImage(test::MakeTestPicture(64, 48)).save(QString::fromStdString(photo)));
  batch.FilesDrop({QString::fromStdString(photo)});  // the user drops a photo on the list
  activate(main().retouchWindow());
  const Met met = meet([&] { ClickOn(batch.processButton()); },
                       [&](QWidget&, Met& seen) {
                         seen << meet([&] {
                           ClickOn(form4().addText());
                           ClickOn(form4().textSettings());
                         });
                       });
  EXPECT_EQ(met, OnTop({"ol::ui::TForm4", "ol::ui::TForm9"}));
}

// A script run that ends while a modal window shows raises its windows
// and activates the main window: the modal window stays on top with the
// keyboard.
TEST_F(ModalJourney, AScriptRunEndingUnderAModalWindowLeavesItOnTop) {
  openParameters();
  TForm14& script = openScript();
  auto* steps = script.findChild<QMenu*>();
  ASSERT_NE(steps, nullptr);
  QTimer chooser;  // the step menu runs a loop of its own
  QObject::connect(&chooser, &QTimer::timeout, [&] {
    if (!steps->isVisible()) return;
    chooser.stop();
    ChooseInMenu(steps, QStringLiteral("Swap left and right images"));
  });
  chooser.start(10);
  ClickOn(script.addStepButton());
  QPushButton* run = nullptr;
  for (QPushButton* b : script.findChildren<QPushButton*>())
    if (b != script.addStepButton()) run = b;
  ASSERT_NE(run, nullptr);
  const Met met = meet(
      [&] {
        ClickOn(run);  // the run starts a second later
        ChooseMenu(main().menuBar(), {QStringLiteral("Help"), QStringLiteral("How about a coffee?")});
      },
      [&](QWidget& modal, Met& seen) {
        bool started = false;
        QTimer watch;  // fires inside the run's own pumping too
        QObject::connect(&watch, &QTimer::timeout, [&] { started = started || script.runner().running(); });
        watch.start(1);
        const bool ended = RunUntil([&] { return started && !script.runner().running(); }, 10000);
        QString misplaced;
        RunUntil([&] { return (misplaced = NotOnTop(modal)).isEmpty(); }, 5000);
        seen << (ended ? QStringLiteral("the run ended") : QStringLiteral("the run never ended"))
             << (misplaced.isEmpty() ? QStringLiteral("still on top") : misplaced);
      });
  EXPECT_EQ(met, (Met{QStringLiteral("ol::ui::TForm8 on top"), QStringLiteral("the run ended"),
                      QStringLiteral("still on top")}));
}

// A double click on the drawing shows it on the whole screen, above the
// tool windows.
TEST_F(ModalJourney, TheFullScreenPictureComesAboveTheToolWindows) {
  openParameters();
  openScript();
  activate(*main().scriptWindow());
  QWidget* pane = &main().pane(CropTarget::Drawing);
  EXPECT_EQ(meet([&] {
              QTimer::singleShot(0, pane, [pane] {
                QTest::mouseDClick(pane, Qt::LeftButton, Qt::NoModifier, pane->rect().center());
              });
            }),
            OnTop({"ol::ui::TForm7"}));
}

}  // namespace
}  // namespace ol::ui
