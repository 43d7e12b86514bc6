// The drawing-parameters window collapsed into its thumbnail on the main
// window and grown back, under a window manager, as the user sees it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <cstdlib>

#include "settings/ui/drawing_parameters_window.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// The mean difference of two pictures of one size, 0..255.
double MeanDifference(const QImage& a, const QImage& b) {
  const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
  if (x.size() != y.size() || x.isNull()) return 255;
  double sum = 0;
  for (int row = 0; row < x.height(); ++row)
    for (int col = 0; col < x.width(); ++col) {
      const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    }
  return sum / (3.0 * x.width() * x.height());
}

// What the screen shows where `widget` is.
QImage OnScreen(const QWidget& widget) {
  const QRect r(widget.mapToGlobal(QPoint(0, 0)), widget.size());
  return widget.screen()->grabWindow(0, r.x(), r.y(), r.width(), r.height()).toImage();
}

struct CollapseJourney : ::testing::Test {
  JourneyWindows windows;
  QRect shownFrame;  // the window's frame before its first collapse

  void SetUp() override {
    windows.start();
    movePointerAway();
    windows.menuAction(Qt::Key_F10)->trigger();
    ASSERT_TRUE(WaitUntilFramed(form4()));
    shownFrame = FrameOf(form4());
  }
  TForm4& form4() { return windows.parameters(); }
  // The thumbnail grows back when it appears under the pointer.
  void movePointerAway() {
    const QPoint away = windows.main->mapToGlobal(windows.main->rect().bottomRight() - QPoint(60, 60));
    QCursor::setPos(away);
    ASSERT_TRUE(RunUntil([&] { return (QCursor::pos() - away).manhattanLength() <= 1; }));
  }

  void collapse() {
    ClickOn(form4().collapseIcon());
    expectThumbnail();
  }
  // An 80 x 80 picture of the window on the main window, nothing framed.
  void expectThumbnail() {
    QWidget* thumbnail = form4().thumbnail();
    ASSERT_TRUE(RunUntil([&] { return thumbnail->isVisible() && !form4().isVisible(); }));
    EXPECT_EQ(thumbnail->size(), QSize(80, 80));
    EXPECT_EQ(thumbnail->mapToGlobal(QPoint(0, 0)), windows.main->geometry().topLeft() + QPoint(11, 106));
    const QImage picture = form4().thumbnail()->pixmap().toImage();
    // Until the X server has drawn it, the screen shows what was there before.
    RunUntil([&] { return MeanDifference(OnScreen(*thumbnail), picture) < 40; });
    EXPECT_LT(MeanDifference(OnScreen(*thumbnail), picture), 40) << "the screen shows the thumbnail";
  }
  void expectRestored() {
    RunUntil([&] { return FrameOf(form4()) == shownFrame; });
    ASSERT_EQ(FrameOf(form4()), shownFrame);
    EXPECT_FALSE(form4().thumbnailShown());
    QWidget* draw = form4().drawButton();
    EXPECT_TRUE(draw->isVisible());
    EXPECT_TRUE(form4().rect().contains(QRect(draw->mapTo(&form4(), QPoint(0, 0)), draw->size())));
    const auto shown = [&] { return MeanDifference(OnScreen(*draw), draw->grab().toImage()) < 12; };
    RunUntil(shown);
    EXPECT_TRUE(shown()) << "the screen shows the controls";
  }
};

TEST_F(CollapseJourney, CollapseAndRestoreThreeTimes) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    collapse();
    QTest::mouseMove(form4().thumbnail(), form4().thumbnail()->rect().center());
    expectRestored();
    movePointerAway();
  }
}

TEST_F(CollapseJourney, F10BringsTheCollapsedWindowBack) {
  collapse();
  QTest::keyClick(windows.main.get(), Qt::Key_F10);
  expectRestored();
}

TEST_F(CollapseJourney, ARunStartedWhileCollapsedEndsWithTheThumbnailThatGrowsBack) {
  collapse();
  Program& program = windows.main->program();
  const int position = program.history.HistoryPosition();
  QTest::keyClick(windows.main.get(), Qt::Key_D, Qt::ControlModifier);
  ASSERT_TRUE(
      RunUntil([&] { return program.history.HistoryPosition() > position && !program.flags.Processing; }));
  expectThumbnail();
  QTest::mouseMove(form4().thumbnail(), form4().thumbnail()->rect().center());
  expectRestored();
}

}  // namespace
}  // namespace ol::ui
