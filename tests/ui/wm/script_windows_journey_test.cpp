// The script window beside the drawing-parameters window under a window
// manager: where it opens, how the two dock, and the input boxes it asks
// with, which must come above both and take the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <memory>
#include <vector>

#include "automation/ui/script_window.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

QRect ScreenArea(const QWidget& w) { return w.screen()->availableGeometry(); }

// The mean difference of what the screen shows where `widget` is and the
// widget's own picture, 0..255.
double ScreenDifference(QWidget& widget) {
  const QRect r(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  const QImage a = widget.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
  const QImage x = a.convertToFormat(QImage::Format_RGB32);
  const QImage y = widget.grab().toImage().convertToFormat(QImage::Format_RGB32).scaled(x.size());
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return x.isNull() ? 255 : sum / (3.0 * x.width() * x.height());
}

// How an input box came: active, and shown on the screen over `over`.
struct SeenBox {
  QString prompt;
  bool active = false, onTop = false;
};

struct ScriptWindowsJourney : ::testing::Test {
  JourneyWindows windows;
  TForm14* script = nullptr;

  void SetUp() override {
    windows.start(test::MakeTestPicture(320, 240));
    windows.menuAction(Qt::Key_F10)->trigger();
    ASSERT_TRUE(WaitUntilFramed(form4()));
    windows.menuAction(Qt::Key_F5)->trigger();
    script = windows.main->scriptWindow();
    ASSERT_NE(script, nullptr);
    // The script window docks once the window manager has framed it.
    RunUntil([&] { return docked(); }, 10000);
    ASSERT_TRUE(WaitUntilFramed(*script));
  }
  TForm4& form4() { return windows.parameters(); }

  bool docked() {
    const QRect s = FrameOf(*script), p = FrameOf(form4());
    return s.right() + 1 == p.left() && s.top() == p.top();
  }
  bool bothOnScreen() {
    const QRect area = ScreenArea(*windows.main);
    return area.contains(FrameOf(*script)) && area.contains(FrameOf(form4()));
  }
  void expectDockedOnScreen(const char* what) {
    RunUntil([&] { return docked() && bothOnScreen(); }, 5000);
    EXPECT_TRUE(bothOnScreen()) << what << ": script " << testing::PrintToString(FrameOf(*script))
                                << ", parameters " << testing::PrintToString(FrameOf(form4()));
  }
  // The user moves the active `window`'s frame to `corner`.
  void moveActive(QWidget& window, QPoint corner) {
    window.activateWindow();
    ASSERT_TRUE(RunUntil([&] { return window.isActiveWindow(); }, 5000));
    const QRect frame = FrameOf(window);
    window.move(window.pos() + corner - frame.topLeft());
    RunUntil([&] { return FrameOf(window).topLeft() != frame.topLeft(); }, 5000);
  }

  // Answers the next input boxes, one text each, once each has shown,
  // noting whether it took the focus and shows on the screen over the
  // drawing-parameters window.
  void answerBoxes(std::vector<SeenBox>& seen, const QStringList& typed) {
    seen.assign(typed.size(), {});
    auto* poll = new QTimer;
    auto next = std::make_shared<int>(0);
    auto last = std::make_shared<QPointer<QInputDialog>>();
    QObject::connect(poll, &QTimer::timeout, [this, poll, &seen, typed, next, last] {
      auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible() || box == *last || *next >= typed.size()) return;
      *last = box;
      SeenBox& s = seen[*next];
      const QString text = typed[(*next)++];
      if (*next == typed.size()) poll->deleteLater();
      s.prompt = box->labelText();
      WaitUntilFramed(*box);
      s.active = RunUntil([&] { return QApplication::activeWindow() == box; }, 5000);
      box->move(box->pos() + FrameOf(form4()).topLeft() + QPoint(30, 30) - FrameOf(*box).topLeft());
      WaitUntilFramed(*box);
      s.onTop = RunUntil([&] { return ScreenDifference(*box) < 12; }, 5000);
      auto* edit = box->findChild<QLineEdit*>();
      edit->selectAll();
      QTest::keyClicks(edit, text);
      QTest::keyClick(edit, Qt::Key_Return);
    });
    poll->start(20);
  }
  static void expectAboveAndActive(const std::vector<SeenBox>& seen) {
    for (const SeenBox& s : seen) {
      EXPECT_TRUE(s.active) << s.prompt.toStdString() << " has the focus";
      EXPECT_TRUE(s.onTop) << s.prompt.toStdString() << " shows over the tool windows";
    }
  }
  // A click on the grid's cell, as the user releases the button there.
  void clickCell(int row, int col) {
    QTableWidget* grid = script->stringGrid();
    const QRect cell = grid->visualItemRect(grid->item(row - 1, col));
    ClickOn(grid->viewport(), cell.center());
  }
};

TEST_F(ScriptWindowsJourney, TheScriptWindowOpensDockedAndTheDockKeepsBothOnTheScreen) {
  expectDockedOnScreen("opened");
  EXPECT_TRUE(docked()) << "the script window opens at the parameters window's left: script "
                        << testing::PrintToString(FrameOf(*script)) << ", parameters "
                        << testing::PrintToString(FrameOf(form4()));

  const QRect area = ScreenArea(*windows.main);
  moveActive(form4(), area.topLeft() + QPoint(40, 0));
  expectDockedOnScreen("parameters window dragged to the left edge");
  moveActive(*script, QPoint(area.right() - FrameOf(*script).width() - 40, area.top()));
  expectDockedOnScreen("script window dragged to the right edge");
  moveActive(*script, area.topLeft() + QPoint(100, 60));
  expectDockedOnScreen("script window dragged back");
  EXPECT_TRUE(docked());
}

// A script with a resize step, run from the script window at the top of
// the screen: at its end the drawing-parameters window docks back on the
// screen, its title bar in sight.
TEST_F(ScriptWindowsJourney, AScriptRunEndsWithBothWindowsDockedOnTheScreen) {
  const QRect area = ScreenArea(*windows.main);
  const int pairWidth = FrameOf(*script).width() + FrameOf(form4()).width();
  moveActive(*script, QPoint(area.right() - pairWidth - 10, area.top()));
  expectDockedOnScreen("before the run");
  script->grid().writeResize("Resize left image", kResizeSourceStep, 160, 120);
  script->refreshGrid();
  ClickOn(ButtonNamed(*script, QStringLiteral("Run script")));
  ASSERT_TRUE(RunUntil([&] { return script->Timer2().running() || script->runner().running(); }, 5000));
  ASSERT_TRUE(RunUntil([&] { return !script->Timer2().running() && !script->runner().running(); }, 60000));
  expectDockedOnScreen("after the run");
  EXPECT_TRUE(docked());
  EXPECT_TRUE(windows.errors.empty());
}

TEST_F(ScriptWindowsJourney, TheInputBoxesComeAboveBothWindowsAndLeaveThemWhereTheyWere) {
  const QRect parametersFrame = FrameOf(form4());
  const WId parametersHandle = form4().winId();

  // "Resize left image": two boxes, x then y.
  std::vector<SeenBox> seen;
  answerBoxes(seen, {QStringLiteral("200"), QStringLiteral("150")});
  clickCell(1, 0);
  ChooseInMenu(script->popupMenu(), QStringLiteral("Resize left image"));
  ASSERT_TRUE(RunUntil([&] { return script->grid().cell(2, 1) == "150"; }, 10000));
  EXPECT_EQ(script->grid().cell(1, 1), "200");
  expectAboveAndActive(seen);

  // A value cell: its box is above too, and neither window moves.
  answerBoxes(seen, {QStringLiteral("180")});
  clickCell(1, 1);
  ASSERT_TRUE(RunUntil([&] { return script->grid().cell(1, 1) == "180"; }, 10000));
  expectAboveAndActive(seen);
  EXPECT_EQ(form4().winId(), parametersHandle) << "the window is not made anew";
  ASSERT_TRUE(WaitUntilFramed(form4()));
  EXPECT_EQ(FrameOf(form4()), parametersFrame);
  EXPECT_TRUE(windows.errors.empty());
}

}  // namespace
}  // namespace ol::ui
