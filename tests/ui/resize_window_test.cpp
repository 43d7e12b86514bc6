/*
 * Tests the resize dialog through the main window with the modal runner replaced. runModal shows
 * the dialog, hands it to the test's user function, which types, clicks and checks fields, then
 * returns the dialog's result, so the whole exchange happens inside the command call. SetUp loads
 * 400x300 test pictures as both source and drawing, named fields.jpg. Errors are collected and
 * TearDown expects none. The default user clicks button2, the button DesktopSizeAndCancel uses to
 * leave without any change.
 */
#include "dialogs/ui/resize_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include "app/ui/main_window.h"
#include "kit/ui/dialogs.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

struct ResizeWindowTest : ::testing::Test {
  std::vector<QString> errors;
  std::unique_ptr<TForm1> main;
  int opened = 0;
  // What the user does while the window is up.
  std::function<void(TForm10&)> user = [](TForm10& w) { w.button2()->click(); };

  void SetUp() override {
    Dialogs().showError = [this](const QString& text) { errors.push_back(text); };
    Dialogs().runModal = [this](QDialog& d) {
      ++opened;
      d.show();
      user(static_cast<TForm10&>(d));
      return d.result();
    };
    main = std::make_unique<TForm1>();
    program().doc.source = test::MakeTestPicture(400, 300);
    program().doc.drawing = test::MakeTestPicture(400, 300);
    program().doc.ImageName = program().doc.StatusName = "fields.jpg";
    main->show();
    RunUntil([] { return false; }, 50);
  }
  void TearDown() override {
    main.reset();
    Dialogs() = DefaultDialogs();
    // The message is built only when the expectation fails, so errors.front() is read only when
    // errors holds something.
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
  }
  Program& program() { return main->program(); }
  // Finds the resize command by its Ctrl+R shortcut rather than by caption.
  QAction* resizeCommand() {
    for (QAction* a : main->findChildren<QAction*>())
      if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_R)) return a;
    return nullptr;
  }
};

TEST_F(ResizeWindowTest, TypedPerCentResizesBothPicturesAndRecordsThem) {
  const int sourceIndex = program().history.SourceHistoryIndex();
  const int resultIndex = program().history.ResultHistoryIndex();
  user = [](TForm10& w) {
    EXPECT_EQ(w.edit(1)->text(), "400");
    EXPECT_EQ(w.edit(3)->text(), "100");
    EXPECT_EQ(w.scrollBar1()->maximum(), 1200);
    EXPECT_TRUE(w.checkBox1()->isChecked());
    w.edit(3)->selectAll();
    // Typing 150 per cent updates the other fields as you type: 400 becomes 600 wide, 300 becomes
    // 450 high, and the height per cent follows at 150.
    QTest::keyClicks(w.edit(3), "150");
    EXPECT_EQ(w.edit(1)->text(), "600");
    EXPECT_EQ(w.edit(2)->text(), "450");
    EXPECT_EQ(w.edit(4)->text(), "150");
    EXPECT_EQ(w.scrollBar2()->value(), 450);
    // Return accepts and closes the dialog, so both pictures are resized and the source and result
    // history indexes each advance by one.
    QTest::keyClick(w.edit(3), Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
  };
  ASSERT_NE(resizeCommand(), nullptr);
  resizeCommand()->trigger();
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(program().doc.source.width(), 600);
  EXPECT_EQ(program().doc.source.height(), 450);
  EXPECT_EQ(program().doc.drawing.width(), 600);
  EXPECT_EQ(main->statusText(), QStringLiteral("fields.jpg - 600x450"));
  EXPECT_EQ(program().history.SourceHistoryIndex(), sourceIndex + 1);
  EXPECT_EQ(program().history.ResultHistoryIndex(), resultIndex + 1);
  EXPECT_TRUE(program().history.undoAvailable());
}

// The release of the Tab that leaves the per-cent box reaches the height box,
// which must not recompute the width from its truncated height (49 %).
TEST_F(ResizeWindowTest, TabAfterTypedPerCentKeepsIt) {
  // 1001 x 50 / 100 truncates to a width of 500.
  program().doc.source = test::MakeTestPicture(1001, 751);
  user = [](TForm10& w) {
    w.edit(3)->selectAll();
    QTest::keyClicks(w.edit(3), "50");
    QTest::keyPress(w.edit(3), Qt::Key_Tab);
    ASSERT_NE(w.focusWidget(), w.edit(3));
    QTest::keyRelease(w.focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(w.edit(3)->text(), "50");
    EXPECT_EQ(w.edit(4)->text(), "50");
    EXPECT_EQ(w.edit(1)->text(), "500");
    QTest::keyClick(w.focusWidget(), Qt::Key_Return);
  };
  resizeCommand()->trigger();
  EXPECT_EQ(program().doc.source.width(), 500);
  EXPECT_EQ(program().doc.source.height(), 374);  // (500000 div 1001) x 751 div 1000
  EXPECT_EQ(main->statusText(), QStringLiteral("fields.jpg - 500x374"));
}

TEST_F(ResizeWindowTest, DesktopSizeAndCancel) {
  const Raster before = program().doc.source;
  user = [](TForm10& w) {
    w.desktopSize = [] { return QSize(1920, 1080); };
    w.checkBox2()->click();
    EXPECT_FALSE(w.checkBox1()->isChecked());
    EXPECT_EQ(w.edit(1)->text(), "1920");
    // Fitting the desktop turns off checkBox1 and sets the width to 1920, with a height per cent
    // of 1080 x 100 / 300 = 360; the bar stays at its maximum of 1200.
    EXPECT_EQ(w.edit(4)->text(), "360");
    EXPECT_EQ(w.scrollBar1()->value(), 1200);
    w.button2()->click();
  };
  main->Redimensionnerlimagesource1Click();
  // Cancelling leaves the source as it was and records nothing to undo.
  EXPECT_EQ(program().doc.source, before);
  EXPECT_FALSE(program().history.undoAvailable());
}

TEST_F(ResizeWindowTest, BarMovedByTheUserFollowsTheRatioAndBusyKeepsTheWindowShut) {
  user = [](TForm10& w) {
    // Moving the bar to 200 keeps the 4:3 ratio: height 150 and 50 per cent; button1 accepts.
    w.scrollBar1()->setValue(200);
    EXPECT_EQ(w.edit(2)->text(), "150");
    EXPECT_EQ(w.edit(3)->text(), "50");
    w.button1()->click();
  };
  main->Redimensionnerlimagesource1Click();
  EXPECT_EQ(program().doc.source.width(), 200);
  EXPECT_EQ(program().doc.source.height(), 150);

  program().flags.Processing = true;
  // While Processing is set the command does not open the dialog, so opened stays at 1.
  main->Redimensionnerlimagesource1Click();
  EXPECT_EQ(opened, 1);
  program().flags.Processing = false;
}

}  // namespace
}  // namespace ol::ui
