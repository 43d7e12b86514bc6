// The drawing-parameters preview on the road the random walk once reported:
// Ctrl+S, then Edit > Modify source image. The save dialog is modal, so the
// main window's menu takes no click until it closes; afterwards the source
// modification window opens and the idle preview is the render of the
// settings and source in force.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "dialogs/ui/source_modification_window.h"
#include "kit/ui/pump.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"
#include "tests/ui/wm/walk_checks.h"

namespace ol::ui {
namespace {

bool PreviewIdle(JourneyWindows& windows) {
  const Program& p = windows.program();
  TForm4& form4 = windows.parameters();
  return form4.isVisible() && form4.previewRenders() > 0 && !form4.Timer1().running() &&
         !p.flags.AbortRequested && !p.flags.Processing && PumpDepth() == 0;
}

// A click through the window system, which refuses it beneath a modal window.
void ClickThroughWindowSystem(QWidget* widget, QPoint at) {
  QWindow* window = widget->window()->windowHandle();
  QTest::mouseClick(window, Qt::LeftButton, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

TEST(PreviewJourney, SaveDialogThenModifySourceLeavesThePreviewCurrent) {
  QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
  JourneyWindows windows;
  Dialogs().savePicture = DefaultDialogs().savePicture;  // the real, modal dialog
  windows.start(test::MakeTestPicture(320, 240));
  QTest::keyClick(windows.main.get(), Qt::Key_F10);
  ASSERT_TRUE(RunUntil([&] { return PreviewIdle(windows); }, 20000));

  QMenuBar* bar = windows.main->menuBar();
  QAction* edit = bar->actions().value(1);
  bool menuOpenedUnderDialog = true;
  bool dialogSeen = false;
  QTimer inDialog;
  QObject::connect(&inDialog, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog || QApplication::activeWindow() != dialog) return;
    inDialog.stop();
    dialogSeen = true;
    ClickThroughWindowSystem(bar, bar->actionGeometry(edit).center());
    menuOpenedUnderDialog = QApplication::activePopupWidget() != nullptr;
    QTest::keyClick(dialog, Qt::Key_Escape);
  });
  inDialog.start(10);
  QTimer::singleShot(0, [&] { QTest::keyClick(windows.main.get(), Qt::Key_S, Qt::ControlModifier); });
  ASSERT_TRUE(RunUntil([&] { return dialogSeen && !QApplication::activeModalWidget(); }, 20000));
  EXPECT_FALSE(menuOpenedUnderDialog);

  ChooseMenu(bar, {edit->text(), windows.menuAction(Qt::Key_F9)->text()});
  ASSERT_TRUE(RunUntil(
      [&] {
        TForm11* modify = windows.main->sourceModificationWindow();
        return modify && modify->isVisible() && PreviewIdle(windows);
      },
      20000));
  EXPECT_EQ(PreviewStale(*windows.main), QString());
}

}  // namespace
}  // namespace ol::ui
