// The status line names the picture the user opened, with its size and
// resolution, after each step that changes the source.
#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "app/ui/pane_widget.h"
#include "app/ui/toolbar_panel.h"
#include "dialogs/ui/resize_window.h"
#include "platform/imageio/imageio.h"
#include "raster/jpeg_resolution.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// Opens a 300x200 JPEG stored with a 150 dpi density from the command line, and checks that the
// status line still shows the opened path, size and dpi after undo, redo, crop and rotate, and a
// different form after resize.
TEST(StatusLineJourney, TheOpenedFilesNameStaysThroughUndoRedoCropRotateAndResize) {
  const std::string photo = test::TempPath("status_lake.jpg");
  imageio::WriteFileBytes(photo, imageio::EncodeJpeg(test::MakeTestPicture(300, 200), 92));
  WriteJpegDensity(photo, 150);
  JourneyWindows windows;
  windows.start();
  TForm1& main = *windows.main;
  // The list stands for argv: program name first, then the photo path.
  main.HandleCommandLine({QStringLiteral("ombrelucidor"), QString::fromStdString(photo)});
  const QString name = QString::fromStdString(photo);
  auto status = [&](int w, int h) {
    return name + QStringLiteral(" - %1x%2 - %3 dpi").arg(w).arg(h).arg(main.program().doc.Dpi);
  };
  EXPECT_EQ(main.statusText(), status(300, 200));

  // Ctrl+A adds a source step, which gives undo (Ctrl+Z) and redo (Ctrl+Alt+Z) something to move
  // over.
  QTest::keyClick(&main, Qt::Key_A, Qt::ControlModifier);  // automatic contrast records the source
  QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(main.statusText(), status(300, 200)) << "undo";
  QTest::keyClick(&main, Qt::Key_Z, Qt::ControlModifier | Qt::AltModifier);
  EXPECT_EQ(main.statusText(), status(300, 200)) << "redo";

  // Crop with the toolbar's crop icon and a drag on the source.
  ToolbarPanel& toolbar = main.toolbar();
  // Icons start at x 5 and are kToolbarStep apart, so the sixth step plus 16 reaches the middle of
  // icon 7.
  const QPoint icon7(5 + 6 * kToolbarStep + 16, 24);
  QTest::mouseMove(&toolbar, icon7);
  QTest::mouseClick(&toolbar, Qt::LeftButton, {}, icon7);
  // The crop tool is taken only once no run is processing.
  ASSERT_TRUE(RunUntil([&] { return !main.program().flags.Processing; }));
  // At 100% zoom, widget pixels are picture pixels measured from the placement's top-left.
  main.setZoom(100);
  PaneWidget& source = main.pane(CropTarget::Source);
  const QPoint origin(source.placement().left, source.placement().top);
  QTest::mousePress(&source, Qt::LeftButton, {}, origin + QPoint(10, 20));
  QTest::mouseMove(&source, origin + QPoint(60, 50));
  QTest::mouseMove(&source, origin + QPoint(110, 70));
  QTest::mouseRelease(&source, Qt::LeftButton, {}, origin + QPoint(110, 70));
  // The drag spans x 10 to 110 and y 20 to 70, both ends included: 101x51.
  ASSERT_EQ(main.program().doc.source.width(), 101);
  EXPECT_EQ(main.statusText(), status(101, 51)) << "crop";
  ChooseMenu(main.menuBar(), {"Edit", "Rotate right"});
  // Rotating right swaps to 51x101, and rotating left restores 101x51 before the resize.
  ASSERT_EQ(main.program().doc.source.width(), 51);
  EXPECT_EQ(main.statusText(), status(51, 101)) << "rotate";
  ChooseMenu(main.menuBar(), {"Edit", "Rotate left"});

  // The resize dialog is shown without a modal loop, edit 3 is set to 200 and confirmed with
  // Return, and returning 1 accepts it.
  Dialogs().runModal = [](QDialog& dialog) {
    auto& resize = static_cast<TForm10&>(dialog);
    resize.show();
    resize.edit(3)->selectAll();
    QTest::keyClicks(resize.edit(3), "200");
    QTest::keyClick(resize.edit(3), Qt::Key_Return);
    return 1;
  };
  QTest::keyClick(&main, Qt::Key_R, Qt::ControlModifier);
  // 200 in edit 3 doubles 101x51 to 202x102.
  ASSERT_EQ(main.program().doc.source.width(), 202);
  EXPECT_EQ(main.statusText(),
            QString::fromStdString(main.program().doc.ImageName) + QStringLiteral(" - 202x102"))
      << "the resize window writes the picture's name and no resolution";
  EXPECT_TRUE(windows.errors.empty());
}

}  // namespace
}  // namespace ol::ui
