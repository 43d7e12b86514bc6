/*
 * Checks the source-modification window as the main window opens it, over a fresh 400x300 test
 * picture whose drawing starts equal to its source. Error dialogs are collected into `errors`,
 * which must be empty at teardown. Each test opens the window through the main window's menu
 * handler and reads the model's PendingChange, the preview raster and the document's source. A
 * preview equal to RawCrop is still the unfiltered crop, so a difference shows that the delayed
 * filter has run. button2 applies the adjustments to the source and adds one history step.
 */
#include "dialogs/ui/source_modification_window.h"

#include <gtest/gtest.h>

#include <QTest>

#include "kit/ui/dialogs.h"
#include "app/ui/main_window.h"
#include "dialogs/source_modification.h"
#include "tests/test_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

// RunUntil with a condition that never holds, so the event loop runs for the whole `ms` and the
// result is ignored.
void Wait(int ms) {
  RunUntil([] { return false; }, ms);
}

struct SourceModificationWindowTest : ::testing::Test {
  std::vector<QString> errors;
  std::unique_ptr<TForm1> main;
  TForm11* form11 = nullptr;

  void SetUp() override {
    // Errors land in the vector instead of a modal box, so a failing step cannot block the run.
    Dialogs().showError = [this](const QString& text) { errors.push_back(text); };
    main = std::make_unique<TForm1>();
    program().doc.source = test::MakeTestPicture(400, 300);
    program().doc.drawing = program().doc.source;
    main->show();
    Wait(50);
  }
  void TearDown() override {
    // The main window is destroyed while the capturing showError is still installed, so anything
    // reported during that destruction still reaches `errors`.
    main.reset();
    Dialogs() = DefaultDialogs();
    // The message is streamed only when the expectation fails, so front() is read only when
    // `errors` has an entry.
    EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
  }
  Program& program() { return main->program(); }
  void Open() {
    main->ModifySourceImage1Click();
    form11 = main->sourceModificationWindow();
    ASSERT_NE(form11, nullptr);
    ASSERT_TRUE(form11->isVisible());
    Wait(20);
  }
  Raster RawCrop() {
    // The unfiltered crop of the current source at the model's current preview offset.
    return PreviewCrop(program().doc.source, form11->model().PreviewX, form11->model().PreviewY);
  }
};

TEST_F(SourceModificationWindowTest, ApplyWithoutChangesKeepsTheSourceAndRecordsIt) {
  const Raster before = program().doc.source;
  const int index = program().history.SourceHistoryIndex();
  Open();
  EXPECT_EQ(form11->model().PendingChange, -1);
  // For this 400x300 picture the first preview crop sits at x 110, y 0.
  EXPECT_EQ(form11->previewRaster(), PreviewCrop(before, 110, 0));
  form11->button2()->click();
  EXPECT_FALSE(form11->isVisible());
  EXPECT_EQ(program().doc.source, before);
  // Even with no slider moved, applying adds one source history step.
  EXPECT_EQ(program().history.SourceHistoryIndex(), index + 1);
  EXPECT_FALSE(program().flags.Processing);
}

TEST_F(SourceModificationWindowTest, SliderFiltersThePreviewAfterTheDelayAndApplyFiltersTheSource) {
  const Raster before = program().doc.source;
  Open();
  // Moving slider 1 updates its label and marks slider 1 as pending at once, while the filtered
  // preview waits for a delay.
  form11->trackBar(1)->setValue(40);
  EXPECT_EQ(form11->valueLabel(1)->text(), "40");
  EXPECT_EQ(form11->model().PendingChange, 1);
  EXPECT_EQ(form11->previewRaster(), RawCrop());  // not yet
  // Waits up to 2 s for the delayed filter to replace the raw crop.
  ASSERT_TRUE(RunUntil([&] { return form11->previewRaster() != RawCrop(); }, 2000));

  form11->button2()->click();
  Raster expected = before;
  test::TestRun run;
  // The expected source is the old one with Lum 40 applied, so slider 1 drives Lum.
  ApplySourceAdjustments(expected, SourceAdjustments{.Lum = 40}, run.ctx);
  EXPECT_EQ(program().doc.source, expected);
  // Applying clears the pending change back to -1.
  EXPECT_EQ(form11->model().PendingChange, -1);
  EXPECT_FALSE(form11->isVisible());

  // Shown again: the sliders are back at 0.
  Open();
  EXPECT_EQ(form11->trackBar(1)->value(), 0);
  // After reopening with every slider at 0, button1 leaves the applied source as it is.
  form11->button1()->click();
  EXPECT_EQ(program().doc.source, expected);
}

TEST_F(SourceModificationWindowTest, AClickOnASliderChangesThePreviewWhenTheButtonIsReleased) {
  Open();
  QSlider* bar = form11->trackBar(1);
  // A press near the right end of the slider raises its value before the release.
  QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() - 10, bar->height() / 2));
  EXPECT_GT(bar->value(), 0);
  EXPECT_EQ(form11->model().PendingChange, 1);
  ASSERT_TRUE(RunUntil([&] { return form11->previewRaster() != RawCrop(); }, 2000));
}

TEST_F(SourceModificationWindowTest, DraggingShowsTheRawCropUntilReleased) {
  Open();
  form11->trackBar(5)->setValue(2);
  // The filtered preview has to be on screen first, so the raw crop seen during the drag shows
  // that dragging dropped it.
  ASSERT_TRUE(RunUntil([&] { return form11->previewRaster() != RawCrop(); }, 2000));
  PreviewPicture* image = form11->image1();
  QTest::mousePress(image, Qt::LeftButton, {}, QPoint(80, 80));
  QTest::mouseMove(image, QPoint(60, 70));
  // The pointer moved by (-20, -10) and the offset grew by (20, 10) from (110, 0), the opposite of
  // the pointer's move.
  EXPECT_EQ(form11->model().PreviewX, 130);
  EXPECT_EQ(form11->model().PreviewY, 10);
  EXPECT_EQ(form11->previewRaster(), RawCrop());
  QTest::mouseRelease(image, Qt::LeftButton, {}, QPoint(60, 70));
  // Releasing the button starts the filter again at the new offset.
  ASSERT_TRUE(RunUntil([&] { return form11->previewRaster() != RawCrop(); }, 2000));
}

TEST_F(SourceModificationWindowTest, BusyFlagKeepsTheWindowShut) {
  program().flags.Processing = true;
  // With Processing set, the handler creates no window, and once the flag is cleared Open
  // succeeds.
  main->ModifySourceImage1Click();
  EXPECT_EQ(main->sourceModificationWindow(), nullptr);
  program().flags.Processing = false;
  Open();
}

}  // namespace
}  // namespace ol::ui
