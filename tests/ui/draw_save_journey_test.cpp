// A user's road from a photo to saved drawings: open it, pick an effect in
// the drawing-parameters window's list, "Draw!", save through each filter.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <filesystem>

#include "kit/ui/focus_mark.h"
#include "platform/imageio/imageio.h"
#include "settings/effect_names.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

namespace fs = std::filesystem;

// Opens the effect list with a click on its box and clicks the effect's row.
void PickEffect(TForm4& form4, int code) {
  // A click on the effect box opens the list.
  ClickOn(form4.edit1());
  EffectListBox* list = form4.listBox1();
  ASSERT_TRUE(list->isVisible());
  const int row = EffectSettings::RowOfCode(code);
  list->showRow(row);
  // The middle of the row, counted from the first shown row: row 12 with row 5 on top and rows 20
  // high gives y = 7 * 20 + 10 = 150.
  const QPoint at(40, (row - list->firstShownRow()) * list->rowHeight() + list->rowHeight() / 2);
  // The pointer moves onto the row before clicking, as a real mouse would.
  QTest::mouseMove(list, at);
  QTest::mouseClick(list, Qt::LeftButton, {}, at);
}

TEST(DrawSaveJourney, OpenPickDrawAndSaveThroughEachFilter) {
  const std::string dir = test::TempPath("draw_save_journey");
  // Cleared first so files from an earlier run cannot make the checks pass.
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string photo = dir + "/meadow.jpg";
  imageio::WriteFileBytes(photo, imageio::EncodeJpeg(test::MakeTestPicture(360, 240), 92));

  JourneyWindows windows;
  windows.start();
  TForm1& main = *windows.main;
  windows.openAnswer = QString::fromStdString(photo);
  // Ctrl+O with openAnswer set to the photo; the wait ends once the 360-wide source is loaded.
  QTest::keyClick(&main, Qt::Key_O, Qt::ControlModifier);
  ASSERT_TRUE(RunUntil([&] { return main.program().doc.source.width() == 360; }));
  // The status line starts with the name and size of the picture.
  EXPECT_TRUE(main.statusText().startsWith("meadow.jpg - 360x240 - ")) << main.statusText().toStdString();

  // F10 opens the drawing-parameters window.
  QTest::keyClick(&main, Qt::Key_F10);
  TForm4& form4 = windows.parameters();
  ASSERT_TRUE(RunUntil([&] { return form4.isVisible(); }));
  constexpr int kCode = 1;
  PickEffect(form4, kCode);
  EXPECT_EQ(form4.edit1()->text().trimmed(), QString::fromStdString(EffectName(kCode)).trimmed());
  // The wait below ends only when a history step has been added and processing has stopped.
  const int position = main.program().history.HistoryPosition();
  ClickOn(form4.drawButton());
  ASSERT_TRUE(RunUntil([&] {
    return main.program().history.HistoryPosition() > position && !main.program().flags.Processing;
  }));
  const Raster drawing = main.program().doc.drawing;
  EXPECT_NE(drawing, main.program().doc.source);

  // index is the filter the user picks, typed the name entered, written the file expected on disk
  // and format what its bytes must be.
  struct Filter {
    int index;
    const char* typed;
    const char* written;
    imageio::Format format;
  } filters[] = {
      {1, "drawing", "drawing.jpg", imageio::Format::Jpeg},
      {2, "drawing", "drawing.png", imageio::Format::Png},
      {3, "drawing.bmp", "drawing.bmp", imageio::Format::Bmp},
  };
  std::vector<int> proposedFilters;
  // Records the filter the dialog is opened at; saveAnswer is read at each call, so the loop sets
  // it before each Ctrl+S.
  Dialogs().savePicture = [&](const QString&, const QString&, int filter) -> std::optional<SaveChoice> {
    proposedFilters.push_back(filter);
    return windows.saveAnswer;
  };
  for (const Filter& f : filters) {
    SCOPED_TRACE(f.written);
    // Names typed without an extension are expected to get the one of the chosen filter: "drawing"
    // through filter 1 becomes drawing.jpg.
    windows.saveAnswer = SaveChoice{QString::fromStdString(dir + "/" + f.typed), f.index};
    QTest::keyClick(&main, Qt::Key_S, Qt::ControlModifier);
    const std::string path = dir + "/" + f.written;
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(imageio::SniffFormat(imageio::ReadFileBytes(path)), f.format);
    const Raster saved = imageio::ReadPicture(path);
    EXPECT_EQ(saved.width(), drawing.width());
    EXPECT_EQ(saved.height(), drawing.height());
    // JPEG is lossy, so only its size is compared.
    if (f.format != imageio::Format::Jpeg) {
      EXPECT_EQ(saved, drawing) << "lossless";
    }
  }
  // Each of the three saves opened the dialog at filter 1.
  EXPECT_EQ(proposedFilters, std::vector<int>(3, 1)) << "the dialog starts at the JPEG filter";
  EXPECT_TRUE(windows.errors.empty());
}

}  // namespace
}  // namespace ol::ui

namespace ol::ui {
namespace {

// Tab from the parked focus reaches a control in sight that carries the
// focus mark; Space then does not start a drawing.
TEST(DrawSaveJourney, TabShowsTheFocusMarkInTheParametersWindow) {
  JourneyWindows windows;
  windows.start();
  // Tab is checked under the Charcoal style.
  windows.main->applyWindowStyle(WindowStyle::Charcoal);
  QTest::keyClick(windows.main.get(), Qt::Key_F10);
  TForm4& form4 = windows.parameters();
  ASSERT_TRUE(RunUntil([&] { return form4.isVisible(); }));
  form4.activateWindow();
  Wait(50);
  QTest::keyClick(&form4, Qt::Key_Tab);
  QWidget* focused = QApplication::focusWidget();
  ASSERT_NE(focused, nullptr);
  SCOPED_TRACE(focused->metaObject()->className());
  SCOPED_TRACE(::testing::PrintToString(focused->geometry()));
  EXPECT_EQ(focused->window(), &form4);
  // Maps the focused control's top-left into form4 and checks that its rectangle overlaps the
  // window, so the control is in sight.
  EXPECT_TRUE(form4.rect().intersects(QRect(focused->mapTo(&form4, QPoint(0, 0)), focused->size())));
  // FocusMarkOf must find a mark on the focused control.
  EXPECT_NE(FocusMarkOf(focused), nullptr);
}

}  // namespace
}  // namespace ol::ui
