// A batch of five files into a folder, driven through the batch window's
// buttons and the drawing-parameters window it shows on the first file.
#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>
#include <filesystem>

#include "automation/ui/batch_window.h"
#include "platform/imageio/imageio.h"
#include "settings/ui/drawing_parameters_window.h"
#include "tests/test_support.h"
#include "tests/ui/journey_support.h"
#include "tests/ui/ui_test_support.h"

namespace ol::ui {
namespace {

namespace fs = std::filesystem;

TEST(BatchJourney, FiveFilesWithAnUnreadableOneAndANameClash) {
  const std::string dir = test::TempPath("batch_journey");
  fs::remove_all(dir);
  for (const char* sub : {"/in", "/in/other", "/out"}) fs::create_directories(dir + sub);
  // Writes the raw bytes under in/ and returns the path in the form the batch list holds it.
  auto write = [&](const std::string& name, std::vector<std::uint8_t> bytes) {
    imageio::WriteFileBytes(dir + "/in/" + name, bytes);
    return QString::fromStdString(dir + "/in/" + name);
  };
  const QStringList files = {
      write("pond.jpg", imageio::EncodeJpeg(test::MakeTestPicture(120, 80), 92)),
      write("leaf.PNG", imageio::EncodePng(test::MakeTestPicture(90, 70), imageio::PngChannels::Rgb)),
      write("stone.bmp", imageio::EncodeBmp(test::MakeTestPicture(64, 48))),
      write("other/pond.jpg", imageio::EncodeJpeg(test::MakeTestPicture(50, 40), 92)),  // same output name
      write("torn.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F'}),
  };
  const std::string out = dir + "/out/";

  JourneyWindows windows;
  windows.start();
  TForm1& main = *windows.main;
  // Ctrl+B opens the batch window.
  QTest::keyClick(&main, Qt::Key_B, Qt::ControlModifier);
  TForm2& batch = windows.batch();
  ASSERT_TRUE(RunUntil([&] { return batch.isVisible(); }));
  // Set before each click; the add-files and folder buttons take these as their chosen files and
  // folder.
  windows.pictures = files;
  ClickOn(batch.addFilesButton());
  ASSERT_EQ(batch.fileList().count(), 5);
  windows.folder = QString::fromStdString(dir + "/out");
  ClickOn(batch.folderButton());

  // "Draw!" on the parameters window the run shows modally on the first file.
  TForm4& form4 = windows.parameters();
  bool sawFirstFile = false;
  // The parameters window is shown modally inside the run, so a timer that polls every 20 ms
  // clicks Draw! from within that window's loop.
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!form4.isVisible()) return;
    poll.stop();
    // Passes only if the window is modal and the document holds the 120-wide first file when it
    // appears.
    sawFirstFile = form4.isModal() && main.program().doc.source.width() == 120;
    ClickOn(form4.drawButton());
  });
  poll.start(20);
  ClickOn(batch.processButton());
  // Waits up to 60 s for the error message from the unreadable file, which ends the run.
  ASSERT_TRUE(RunUntil([&] { return !windows.errors.empty(); }, 60000));
  EXPECT_TRUE(sawFirstFile);

  struct Output {
    const char* name;
    imageio::Format format;
    int width, height;
  } outputs[] = {
      {"Ombrelucidor - pond.jpg", imageio::Format::Jpeg, 120, 80},  // the first of the clashing names
      {"Ombrelucidor - leaf.PNG", imageio::Format::Png, 90, 70},
      {"Ombrelucidor - stone.bmp", imageio::Format::Bmp, 64, 48},
  };
  for (const Output& o : outputs) {
    SCOPED_TRACE(o.name);
    const std::string path = out + o.name;
    ASSERT_TRUE(fs::exists(path));
    EXPECT_EQ(imageio::SniffFormat(imageio::ReadFileBytes(path)), o.format);
    const Raster saved = imageio::ReadPicture(path);
    EXPECT_EQ(saved.width(), o.width);
    EXPECT_EQ(saved.height(), o.height);
  }
  // Only three files: the second pond.jpg neither adds a file nor replaces the first, and the
  // unreadable file writes nothing.
  EXPECT_EQ(std::distance(fs::directory_iterator(out), fs::directory_iterator()), 3);
  ASSERT_EQ(windows.errors.size(), 1u) << "the unreadable file stops the run with one message";
  // The message names the unreadable file's full path.
  EXPECT_TRUE(windows.errors[0].contains(files[4])) << windows.errors[0].toStdString();
  EXPECT_TRUE(batch.isVisible()) << "the window stays open";
  EXPECT_EQ(batch.fileList().count(), 5) << "the list keeps its files";
  // The run has ended and cleared the busy flag.
  EXPECT_FALSE(main.program().flags.Processing);
}

}  // namespace
}  // namespace ol::ui
